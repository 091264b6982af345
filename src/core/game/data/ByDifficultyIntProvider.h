#pragma once
// An int by difficulty mode. The authored `valuesByDifficulty` become the provider's list when
// the component starts; until then GetData finds no entry and gives 0.
#include <vector>

#include "core/game/data/ByDifficultyDataProvider.h"

namespace Orvalis::Game::Data {

class ByDifficultyIntProvider final : public ByDifficultyDataProvider<int> {
 public:
  static void Reflect(Engine::TypeBuilder<ByDifficultyIntProvider>& t) {
    t.Field("valuesByDifficulty", &ByDifficultyIntProvider::valuesByDifficulty);
  }

 protected:
  void Start() override { values = valuesByDifficulty; }

 private:
  // Authored field.
  std::vector<DifficultyValue<int>> valuesByDifficulty;
};

}  // namespace Orvalis::Game::Data
