/*
 * Checks the total on each score update and raises OnWin from inside that update.
 */
#include "flow/score/MaxScoreWinCondition.h"

#include "flow/score/GameScore.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void MaxScoreWinCondition::Start() {
  if (!gameScore) return;
  onUpdateScore = gameScore->OnUpdateScore.Add([this](std::int32_t total) {
    // The bound is inclusive and no earlier win is remembered: with a `maxScore` of 3, totals of
    // 2, 3 and 4 give no win, a win and another win. At the default of 0, a reset to 0 also wins.
    if (total >= maxScore) OnWin.Raise();
  });
}

void MaxScoreWinCondition::Reflect(Engine::TypeBuilder<MaxScoreWinCondition>& t) {
  t.Field("gameScore", &MaxScoreWinCondition::gameScore).Field("maxScore", &MaxScoreWinCondition::maxScore);
}

BRASK_REGISTER_COMPONENT(MaxScoreWinCondition);

}  // namespace Orvalis::Game
