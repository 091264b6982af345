/*
 * Links a text field to a stored string: Load copies the stored text in, the end of an edit calls
 * UpdateValue, and GetString reads the text back from the field.
 */
#include "screens/widgets/InputWidget.h"

#include <fmt/format.h>

#include "core/data/ILoadService.h"
#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/InputField.h"

namespace Orvalis::UI::Widgets {

void InputWidget::Start() {
  // The field is looked up before the base start because Load does nothing without it.
  input = GetComponent<Engine::InputField>();
  if (Engine::InputField* field = input.Get())
    editEnded = field->onEndEdit.AddListener([this](const std::string&) {
                           Engine::Debug::Log("On End edit");
                           UpdateValue();
                         }).ToSubscription();
  else
    Engine::Debug::LogWarning(fmt::format("{}: no input field on the object; '{}' shows nothing", Name(), propertyName));
  Widget::Start();
}

void InputWidget::Load() {
  Engine::InputField* field = input.Get();
  if (!field) return;
  Data::ILoadService* store = Store();
  // Without a store the field keeps the text it has.
  if (!store) return;
  field->SetTextWithoutNotify(store->LoadStringProperty(propertyName));
}

void InputWidget::SetInteractable(bool value) {
  if (Engine::InputField* field = input.Get()) field->SetInteractable(value);
}

// Reads the field at the moment of the call and keeps no copy of the last finished edit.
std::string InputWidget::GetString() const {
  const Engine::InputField* field = input.Get();
  return field ? field->GetText() : std::string();
}

void InputWidget::Reflect(Engine::TypeBuilder<InputWidget>& t) { t.Base<Widget>(); }

BRASK_REGISTER_COMPONENT(InputWidget);

}  // namespace Orvalis::UI::Widgets
