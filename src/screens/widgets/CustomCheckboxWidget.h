#pragma once
// An on/off widget whose owner decides: a click on its button only raises OnClickCheckboxEvent,
// and the owner answers with SetEnable or SetDisable, which set the state and the image without
// raising OnUpdateValue. Loads are silent too; only OnChangeValue raises it. The enabled image's
// object is active exactly while the widget is on.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/widgets/IBoolWidget.h"
#include "screens/widgets/Widget.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Orvalis::UI::Widgets {

class CustomCheckboxWidget : public Widget, public IBoolWidget {
 public:
  Engine::Event<> OnClickCheckboxEvent;

  void Load() override;
  void SetInteractable(bool value) override;
  bool GetBool() const override { return isOn; }
  // Writes the state only: the image and the listeners are left as they are.
  void SetBool(bool value) override { isOn = value; }
  virtual void OnChangeValue();
  virtual void CustomUpdate();
  virtual void CheckboxClicked();
  virtual void SetEnable();
  virtual void SetDisable();

  static void Reflect(Engine::TypeBuilder<CustomCheckboxWidget>& t);

 protected:
  void Start() override;
  void OnDestroy() override { clicked.Reset(); }

  // Authored fields.
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Image> enabledImage;

  bool isOn = false;

 private:
  Engine::Subscription clicked;
};

}  // namespace Orvalis::UI::Widgets
