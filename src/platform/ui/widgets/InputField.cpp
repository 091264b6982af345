/*
 * Every text is cut to the limit before it is stored and shown: Awake does so for the loaded text,
 * and Set does so for both setters and for a changed limit. Editing is only the focused flag,
 * raised by a left click and lowered by DeactivateInputField or by disabling the component.
 */
#include "platform/ui/widgets/InputField.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/widgets/Text.h"

namespace Engine {

void InputField::Awake() {
  if (characterLimit < 0) {
    Debug::LogWarning(fmt::format("InputField '{}': 'characterLimit' {} is negative; using 0 (no limit)",
                                  transform().Path(), characterLimit));
    characterLimit = 0;
  }
  text = Limited(std::move(text));
  ShowText();
}

void InputField::SetCharacterLimit(int value) {
  characterLimit = value < 0 ? 0 : value;
  // A text that the new limit shortens is reported through onValueChanged; raising the limit does
  // not bring cut characters back.
  SetText(text);
}

std::string InputField::Limited(std::string value) const {
  if (characterLimit <= 0) return value;
  // With a limit of 2, the four bytes of "aéb" are cut at i = 3, where the third code point
  // starts, so "é" keeps both its bytes.
  int count = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    // A code point starts at every byte that is not a continuation byte.
    if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 && count++ == characterLimit) {
      value.resize(i);
      break;
    }
  }
  return value;
}

void InputField::Set(std::string value, bool notify) {
  value = Limited(std::move(value));
  if (value == text) return;
  text = std::move(value);
  ShowText();
  if (notify) onValueChanged.Invoke(text);
}

void InputField::ShowText() const {
  if (Text* label = textComponent.Get()) label->SetText(text);
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  focused = true;
}

void InputField::DeactivateInputField() {
  if (!focused) return;
  // Cleared before the event, so a listener that calls DeactivateInputField again does not invoke
  // onEndEdit twice.
  focused = false;
  onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.Button() != InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void Reflect(TypeBuilder<InputField>& t) {
  t.Base<Selectable>()
      .Field("text", &InputField::text)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("textComponent", &InputField::textComponent);
}

BRASK_REGISTER_COMPONENT(InputField);

}  // namespace Engine
