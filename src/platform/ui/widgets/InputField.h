#pragma once
// A control that holds a line of text the player edits. A click while it is active and
// interactable starts an edit (the device's on-screen keyboard would open); DeactivateInputField
// ends it and invokes onEndEdit with the text, also when nothing changed. SetText invokes
// onValueChanged when the text changes, SetTextWithoutNotify changes it silently. Its text is
// shown in textComponent; with a characterLimit above 0 longer texts are cut to that many
// characters (UTF-8 code points).
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/events/UiEvent.h"

namespace Engine {

class Text;
template <class T>
class TypeBuilder;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  using StringEvent = UiEvent<std::string>;

  StringEvent onValueChanged;
  StringEvent onEndEdit;

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { Set(std::move(value), true); }
  void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
  int CharacterLimit() const { return characterLimit; }
  void SetCharacterLimit(int value);
  Text* TextComponent() const { return textComponent.Get(); }
  bool IsFocused() const { return focused; }

  // Starts an edit; nothing when it is inactive or not interactable.
  void ActivateInputField();
  // Ends the edit in progress; nothing when none is.
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& eventData) override;

  friend void Reflect(TypeBuilder<InputField>& t);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Set(std::string value, bool notify);
  std::string Limited(std::string value) const;
  void ShowText() const;

  std::string text;
  int characterLimit = 0;
  Ref<Text> textComponent;
  bool focused = false;
};

}  // namespace Engine
