/*
 * Turns button clicks on digit wheels into a code string. Each click changes one wheel's digit,
 * redraws it and raises that wheel's OnInput; the view listens to its wheels and answers by
 * rebuilding the whole code and raising CodeEntered. The subscriptions are kept in members because
 * their handlers capture this.
 */
#include "world/puzzles/EnterCodeView.h"

#include "platform/core/math/Random.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Game::Puzzles {

void KeyCodeInput::Start() {
  value = Engine::Random::Range(0, 9);  // 9 is never the first digit
  Show();
  if (Engine::Button* up = upValueButton.Get()) onUp = up->onClick.AddListener([this] { UpValue(); }).ToSubscription();
  if (Engine::Button* down = downValueButton.Get())
    onDown = down->onClick.AddListener([this] { DownValue(); }).ToSubscription();
}

void KeyCodeInput::UpValue() {
  // 9 gives (9 + 1) % 10 = 0. The digit is stored before OnInput is raised, since the view reads
  // Value() inside that event.
  value = (value + 1) % 10;
  Show();
  OnInput.Raise();
}

void KeyCodeInput::DownValue() {
  // 0 is handled apart because (0 - 1) % 10 is -1 in C++, not 9.
  value = value == 0 ? 9 : value - 1;
  Show();
  OnInput.Raise();
}

void KeyCodeInput::Show() {
  if (Engine::Text* text = valueText.Get()) text->SetText(std::to_string(value));
}

void KeyCodeInput::Reflect(Engine::TypeBuilder<KeyCodeInput>& t) {
  t.Field("upValueButton", &KeyCodeInput::upValueButton)
      .Field("valueText", &KeyCodeInput::valueText)
      .Field("downValueButton", &KeyCodeInput::downValueButton);
}
BRASK_REGISTER_COMPONENT(KeyCodeInput);

void EnterCodeView::Start() {
  View::Start();
  if (Engine::Button* cancel = cancelButton.Get())
    onCancel = cancel->onClick.AddListener([this] { CancelCode(); }).ToSubscription();
  for (const auto& wheel : keyCodeInputs)
    if (KeyCodeInput* input = wheel.Get()) onInputs.push_back(input->OnInput.Add([this] { EnterCode(); }));
}

void EnterCodeView::EnterCode() {
  std::string code;
  // Wheels at 0, 4 and 2 give "042". An empty reference adds no digit, so the code gets shorter.
  for (const auto& wheel : keyCodeInputs)
    if (const KeyCodeInput* input = wheel.Get()) code += std::to_string(input->Value());
  CodeEntered.Raise(code);
}

void EnterCodeView::Reflect(Engine::TypeBuilder<EnterCodeView>& t) {
  t.Base<Views::View>().Field("keyCodeInputs", &EnterCodeView::keyCodeInputs).Field("cancelButton", &EnterCodeView::cancelButton);
}
BRASK_REGISTER_COMPONENT(EnterCodeView);

}  // namespace Orvalis::Game::Puzzles
