#pragma once
// Base of the reactions to the beginning of a run of `gameTimer`: DoOnTimerBegins runs from the
// reaction's start until it is destroyed, so a run begun before it starts is not seen.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class GameTimer;

class OnTimerBegins : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<OnTimerBegins>& t);

 protected:
  void Start() override;
  virtual void DoOnTimerBegins(float seconds) = 0;

 private:
  Engine::Ref<GameTimer> gameTimer;  // authored
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game
