#pragma once
// Shows a total by switching objects: the first `total` objects of the show list on and the rest
// off, the first `total` of the hide list off and the rest on. A total of 0 or less shows none.
#include <vector>

#include "flow/score/GameScoreShower.h"
#include "platform/core/GameObject.h"

namespace Orvalis::Game {

class GameObjectsScoreShower final : public GameScoreShower {
 public:
  static void Reflect(Engine::TypeBuilder<GameObjectsScoreShower>& t);

 protected:
  void DoOnUpdateScore(std::int32_t total) override;

 private:
  std::vector<Engine::Ref<Engine::GameObject>> gameObjectsToShowScore;  // authored
  std::vector<Engine::Ref<Engine::GameObject>> gameObjectsToHideScore;  // authored
};

}  // namespace Orvalis::Game
