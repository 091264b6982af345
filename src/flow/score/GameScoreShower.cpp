/*
 * Forwards score updates to the derived class's DoOnUpdateScore.
 */
#include "flow/score/GameScoreShower.h"

#include "flow/score/GameScore.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void GameScoreShower::Start() {
  if (!gameScore) return;
  // Start does not read the current score, so the derived class first hears of it at the next
  // update.
  onUpdateScore = gameScore->OnUpdateScore.Add([this](std::int32_t total) { DoOnUpdateScore(total); });
}

void GameScoreShower::Reflect(Engine::TypeBuilder<GameScoreShower>& t) {
  t.Field("gameScore", &GameScoreShower::gameScore);
}

}  // namespace Orvalis::Game
