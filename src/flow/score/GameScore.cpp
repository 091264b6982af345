/*
 * Keeps a running total and stores it before raising the event, so Score() already matches the
 * value passed when the raise begins.
 */
#include "flow/score/GameScore.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void GameScore::AddScore(std::int32_t amount) {
  score += amount;
  OnUpdateScore.Raise(score);
}

void GameScore::ResetScore() {
  score = 0;
  OnUpdateScore.Raise(score);
}

void GameScore::Reflect(Engine::TypeBuilder<GameScore>&) {}

BRASK_REGISTER_COMPONENT(GameScore);

}  // namespace Orvalis::Game
