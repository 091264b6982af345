#pragma once
// An on/off widget over a toolkit toggle (the one on its own object unless another is set). Every
// change of the toggle's state raises OnUpdateValue, whether the player, Load or SetBool made it;
// a load that finds the toggle already in the stored state raises nothing.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/widgets/IBoolWidget.h"
#include "screens/widgets/Widget.h"

namespace Engine {
class Toggle;
}

namespace Orvalis::UI::Widgets {

class CheckBoxWidget : public Widget, public IBoolWidget {
 public:
  void Load() override;
  void SetInteractable(bool value) override;
  // False without a toggle.
  bool GetBool() const override;
  void SetBool(bool value) override;

  static void Reflect(Engine::TypeBuilder<CheckBoxWidget>& t);

 protected:
  void Start() override;
  void OnDestroy() override { toggleChanged.Reset(); }

  // Authored fields.
  Engine::Ref<Engine::Toggle> toggle;

 private:
  Engine::Subscription toggleChanged;
};

}  // namespace Orvalis::UI::Widgets
