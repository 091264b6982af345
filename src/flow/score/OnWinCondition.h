#pragma once
// Base of the win reactions: DoOnWinCondition runs on every OnWin of the win condition on its own
// object, from its start until it is destroyed; without one it never reacts. Delayed reactions
// wait `delaySeconds` of game time with the application token and then act, without holding up
// the raise; a cancelled token ends the wait early and the reaction still acts.
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class ITimeAdapter;
class ICancellationTokenProvider;
}  // namespace Orvalis::Utils

namespace Orvalis::Game {

class IGameScoreWinCondition;

class OnWinCondition : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<OnWinCondition>& t);

 protected:
  void Start() override;
  virtual void DoOnWinCondition() = 0;
  // Waits `delaySeconds` of game time; for the delayed reactions.
  Engine::Task<> WaitDelay();

 private:
  float delaySeconds = 0.0f;  // authored
  IGameScoreWinCondition* winCondition = nullptr;
  Utils::ITimeAdapter* timeAdapter = nullptr;                // injected
  Utils::ICancellationTokenProvider* tokenProvider = nullptr;  // injected
  Engine::Subscription onWin;
};

}  // namespace Orvalis::Game
