/*
 * Keeps the text dialled on a keypad, mirrors it on the labels one character each, and turns a
 * correct code into an achieved event. Key presses change `enteredCode` and redraw; enter raises
 * OnEnteredCode with the text as it stands. The listener component subscribes to that event in
 * Start and asks the passwords provider for the verdict.
 */
#include "interaction/codes/CodeScreen.h"

#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Game::Interaction {

void CodeScreen::AddCaracter(const std::string& number) {
  // A negative authored length counts as 0, so the screen accepts nothing; cast directly, it would
  // become a huge limit.
  const size_t length = codeLength > 0 ? static_cast<size_t>(codeLength) : 0;
  if (enteredCode.size() >= length) return;
  enteredCode += number;
  // With length 4 and "123" entered, a key "45" first gives "12345", then "1234".
  if (enteredCode.size() > length) enteredCode.resize(length);
  UpdateScreen();
}

void CodeScreen::PressClear() {
  enteredCode.clear();
  UpdateScreen();
}

// The length is not checked here: a partial or empty code is announced too, and listeners must
// judge it.
void CodeScreen::PressEnterCode() { OnEnteredCode.Raise(enteredCode); }

void CodeScreen::UpdateScreen() {
  for (size_t i = 0; i < codeLabels.size(); ++i)
    if (Engine::Text* label = codeLabels[i].Get())
      label->SetText(i < enteredCode.size() ? std::string(1, enteredCode[i]) : std::string());
}

void CodeScreen::Reflect(Engine::TypeBuilder<CodeScreen>& t) {
  t.Field("codeLabels", &CodeScreen::codeLabels).Field("codeLength", &CodeScreen::codeLength);
}

BRASK_REGISTER_COMPONENT(CodeScreen);

void AchieveCheckableEventOnEnterScreenCode::Start() {
  if (CodeScreen* screen = codeScreen.Get())
    onEnteredCode = screen->OnEnteredCode.Add([this](const std::string& code) { OnEnteredCode(code); });
}

void AchieveCheckableEventOnEnterScreenCode::OnEnteredCode(const std::string& code) {
  if (code.empty() || !passwordsProvider->CheckPassword(passwordID, code)) return;
  checkableEventsProvider->GetCheckableEvent(eventToAchieveOnValidateCode)->Achieve();
  // Ending the subscription makes this one-shot; a wrong code returns earlier and keeps listening.
  onEnteredCode.Reset();
}

void AchieveCheckableEventOnEnterScreenCode::Inject(Engine::Resolver& r) {
  passwordsProvider = &r.Resolve<IPasswordsProvider>();
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveCheckableEventOnEnterScreenCode::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnEnterScreenCode>& t) {
  t.Field("codeScreen", &AchieveCheckableEventOnEnterScreenCode::codeScreen)
      .Field("eventToAchieveOnValidateCode", &AchieveCheckableEventOnEnterScreenCode::eventToAchieveOnValidateCode)
      .Field("passwordID", &AchieveCheckableEventOnEnterScreenCode::passwordID);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnEnterScreenCode);

}  // namespace Orvalis::Game::Interaction
