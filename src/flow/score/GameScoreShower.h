#pragma once
// Base of the components that show a score: DoOnUpdateScore runs on every update of `gameScore`
// from the shower's start until it is destroyed.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class GameScore;

class GameScoreShower : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GameScoreShower>& t);

 protected:
  void Start() override;
  virtual void DoOnUpdateScore(std::int32_t total) = 0;

 private:
  Engine::Ref<GameScore> gameScore;  // authored
  Engine::Subscription onUpdateScore;
};

}  // namespace Orvalis::Game
