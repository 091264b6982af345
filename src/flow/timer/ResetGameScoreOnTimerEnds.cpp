/*
 * Answers the end of a timer's run by resetting a score, if one is referenced.
 */
#include "flow/timer/ResetGameScoreOnTimerEnds.h"

#include "flow/score/GameScore.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void ResetGameScoreOnTimerEnds::DoOnTimerEnds() {
  if (auto* score = gameScore.Get()) score->ResetScore();
}

void ResetGameScoreOnTimerEnds::Reflect(Engine::TypeBuilder<ResetGameScoreOnTimerEnds>& t) {
  // The base part brings in gameTimer, which OnTimerEnds::Start needs to subscribe.
  t.Base<OnTimerEnds>().Field("gameScore", &ResetGameScoreOnTimerEnds::gameScore);
}

BRASK_REGISTER_COMPONENT(ResetGameScoreOnTimerEnds);

}  // namespace Orvalis::Game
