/*
 * Turns each new total into on and off states for two lists of objects by comparing every index
 * with the total.
 */
#include "flow/score/GameObjectsScoreShower.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void GameObjectsScoreShower::DoOnUpdateScore(std::int32_t total) {
  // With a total of 2 and three objects, indexes 0 and 1 go on and 2 goes off. The signed cast
  // keeps a negative total below index 0; compared as unsigned it would turn everything on.
  for (size_t i = 0; i < gameObjectsToShowScore.size(); ++i)
    if (auto* go = gameObjectsToShowScore[i].Get()) go->SetActive(static_cast<std::int64_t>(i) < total);
  for (size_t i = 0; i < gameObjectsToHideScore.size(); ++i)
    if (auto* go = gameObjectsToHideScore[i].Get()) go->SetActive(static_cast<std::int64_t>(i) >= total);
}

void GameObjectsScoreShower::Reflect(Engine::TypeBuilder<GameObjectsScoreShower>& t) {
  t.Base<GameScoreShower>()
      .Field("gameObjectsToShowScore", &GameObjectsScoreShower::gameObjectsToShowScore)
      .Field("gameObjectsToHideScore", &GameObjectsScoreShower::gameObjectsToHideScore);
}

BRASK_REGISTER_COMPONENT(GameObjectsScoreShower);

}  // namespace Orvalis::Game
