#pragma once
// The base of the tutorial steps: each shows or highlights one control and waits until the player
// uses it, answering true; a kill of the player by an enemy or QuitTutorial ends the wait with
// false. The kill handler is added when the step's object starts and removed by the first end, so
// a step ended once no longer reacts to kills. The caller's token never ends a wait.
#include <optional>

#include "flow/game/IGame.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Tutorial {

class ControlsTutorial : public Engine::Component, public IGame {
 public:
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override = 0;
  // Ends the wait in progress with false.
  void QuitTutorial() { EndTutorial(); }
  bool Waiting() const { return tcs && !tcs->Task().IsCompleted(); }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ControlsTutorial>&) {}

 protected:
  void Start() override;
  void OnDestroy() override;
  void EndTutorial();
  // A fresh source for the next wait; a step keeps the copy it awaits.
  Engine::TaskCompletionSource<bool> NewWait();
  // The handler of the awaited input: completes the wait in progress with true.
  void Done();

  Player::IPlayer* player = nullptr;  // injected

 private:
  std::optional<Engine::TaskCompletionSource<bool>> tcs;
  Engine::Subscription onKilled;
};

}  // namespace Orvalis::Game::Tutorial
