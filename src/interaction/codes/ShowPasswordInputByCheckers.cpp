/*
 * Turns numbers reported by checkers into the entry of a code, one digit at a time. OnCheck
 * compares each report with the digit at currentNDigit and raises the entry events; a wrong digit
 * or a completed code then leads through ResetAfterPause to DOReset, which rewinds the counter and
 * clears the shower.
 */
#include "interaction/codes/ShowPasswordInputByCheckers.h"

#include <fmt/format.h>

#include "core/utils/ITimeAdapter.h"
#include "interaction/codes/IPasswordShower.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "world/environment/IChecker.h"

namespace Orvalis::Game::Interaction {

void ShowPasswordInputByCheckers::Start() {
  passwordShower = GetComponent<IPasswordShower>();
  for (const auto& ref : checkers)
    if (Environment::IChecker* checker = ref.Get())
      checks += checker->OnCheck.Add([this](std::int32_t number) { OnCheck(number).Forget(); });
}

Engine::Task<> ShowPasswordInputByCheckers::OnCheck(std::int32_t number) {
  if (!passwordShower) co_return;
  // Read anew for each report, so a code registered in the meantime applies from the next digit
  // on.
  const std::string code = passwordsProvider->GetPassword(passwordID).value_or("");
  if (code.empty()) {
    Engine::Debug::LogWarning(fmt::format("{}: no code is drawn for '{}'; the digit is ignored", Name(), passwordID));
    co_return;
  }
  // After the last right digit the counter equals the code's length until the reset; indexing with
  // it would pass the end.
  if (static_cast<size_t>(currentNDigit) >= code.size()) co_return;
  const char digit = std::to_string(number)[0];
  if (passwordShower->ShowDigitIfMatch(code, digit, currentNDigit)) {
    OnDigitEnteredRight.Raise();
    OnDigitEntered.Raise();
    // Advanced after the events, so a listener that reads CurrentNDigit during them still gets the
    // index of the digit just entered.
    ++currentNDigit;
    if (static_cast<size_t>(currentNDigit) != code.size()) co_return;
    OnPasswordEntered.Raise();
  } else {
    OnDigitEnteredWrong.Raise();
    OnDigitEntered.Raise();
  }
  co_await ResetAfterPause();
}

Engine::Task<> ShowPasswordInputByCheckers::ResetAfterPause() {
  Engine::Task<> pause = timeAdapter->Delay(Utils::TimeSpan(secondsBeforeReset));
  co_await pause;
  // The component may be destroyed during the pause, so its state must not be touched before this
  // test.
  if (IsDestroyed()) co_return;
  DOReset();
}

void ShowPasswordInputByCheckers::DOReset() {
  currentNDigit = 0;
  if (passwordShower) passwordShower->Reset();
}

void ShowPasswordInputByCheckers::Inject(Engine::Resolver& r) {
  passwordsProvider = &r.Resolve<IPasswordsProvider>();
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
}

void ShowPasswordInputByCheckers::Reflect(Engine::TypeBuilder<ShowPasswordInputByCheckers>& t) {
  t.Field("passwordID", &ShowPasswordInputByCheckers::passwordID)
      .Field("secondsBeforeReset", &ShowPasswordInputByCheckers::secondsBeforeReset)
      .Field("checkers", &ShowPasswordInputByCheckers::checkers);
}

BRASK_REGISTER_COMPONENT(ShowPasswordInputByCheckers);

}  // namespace Orvalis::Game::Interaction
