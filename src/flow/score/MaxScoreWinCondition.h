#pragma once
// Wins on every update of `gameScore` whose total is at least `maxScore`, so each further update
// at or above the target wins again. Listens from its start until it is destroyed.
#include <cstdint>

#include "flow/score/GameScoreWinCondition.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game {

class GameScore;

class MaxScoreWinCondition final : public GameScoreWinCondition {
 public:
  static void Reflect(Engine::TypeBuilder<MaxScoreWinCondition>& t);

 protected:
  void Start() override;

 private:
  Engine::Ref<GameScore> gameScore;  // authored
  std::int32_t maxScore = 0;         // authored
  Engine::Subscription onUpdateScore;
};

}  // namespace Orvalis::Game
