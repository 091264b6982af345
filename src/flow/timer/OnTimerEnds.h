#pragma once
// Base of the reactions to the end of a run of `gameTimer`, by its time or stopped: DoOnTimerEnds
// runs for every end from the reaction's start until it is destroyed.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class GameTimer;

class OnTimerEnds : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<OnTimerEnds>& t);

 protected:
  void Start() override;
  virtual void DoOnTimerEnds() = 0;

 private:
  Engine::Ref<GameTimer> gameTimer;  // authored
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game
