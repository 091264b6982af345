#pragma once
// The digit-by-digit code enterer: each listed checker reports a number whose first character is
// compared with the next digit of the current code of `passwordID`. Right digits are shown on the
// shower of its own object; a wrong digit, or the last right one, starts a pause of
// `secondsBeforeReset` (game time) after which the entry starts over and the shower is cleared.
// Reports that come while the complete code waits for its reset, or while no code is drawn for
// `passwordID`, are ignored: there is no digit to compare them with. Without a shower every
// report is ignored.
#include <cstdint>
#include <string>
#include <vector>

#include "interaction/codes/IPasswordEnterer.h"
#include "interaction/resetables/IOnReset.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game::Environment {
class IChecker;
}

namespace Orvalis::Game::Interaction {

class IPasswordShower;
class IPasswordsProvider;

class ShowPasswordInputByCheckers final : public Engine::Component,
                                          public IPasswordEnterer,
                                          public Resetables::IOnReset {
 public:
  static void Reflect(Engine::TypeBuilder<ShowPasswordInputByCheckers>& t);
  void Inject(Engine::Resolver& r) override;
  void DOReset() override;
  std::int32_t CurrentNDigit() const { return currentNDigit; }

 protected:
  void Start() override;

 private:
  Engine::Task<> OnCheck(std::int32_t number);
  Engine::Task<> ResetAfterPause();

  std::string passwordID;                                        // authored
  float secondsBeforeReset = 0.0f;                               // authored
  std::vector<Engine::Ref<Environment::IChecker>> checkers;      // authored
  IPasswordShower* passwordShower = nullptr;
  std::int32_t currentNDigit = 0;
  IPasswordsProvider* passwordsProvider = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;       // injected
  Engine::Subscriptions checks;
};

}  // namespace Orvalis::Game::Interaction
