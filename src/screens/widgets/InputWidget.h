#pragma once
// A text widget over the input field on its own object. The end of an edit raises OnUpdateValue
// (after the line "On End edit" on the developer log); loads set the text silently.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/widgets/IStringWidget.h"
#include "screens/widgets/Widget.h"

namespace Engine {
class InputField;
}

namespace Orvalis::UI::Widgets {

class InputWidget : public Widget, public IStringWidget {
 public:
  void Load() override;
  void SetInteractable(bool value) override;
  // Empty without a field.
  std::string GetString() const override;

  static void Reflect(Engine::TypeBuilder<InputWidget>& t);

 protected:
  void Start() override;
  void OnDestroy() override { editEnded.Reset(); }

 private:
  Engine::Ref<Engine::InputField> input;
  Engine::Subscription editEnded;
};

}  // namespace Orvalis::UI::Widgets
