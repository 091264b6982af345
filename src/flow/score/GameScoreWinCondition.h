#pragma once
// Base of the win conditions that a score's reactions (OnWinCondition) find on their own object.
#include "flow/score/IGameScoreWinCondition.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class GameScoreWinCondition : public Engine::Component, public IGameScoreWinCondition {
 public:
  static void Reflect(Engine::TypeBuilder<GameScoreWinCondition>&) {}
};

}  // namespace Orvalis::Game
