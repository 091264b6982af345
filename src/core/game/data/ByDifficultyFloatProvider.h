#pragma once
// A float by difficulty mode. The authored `valuesByDifficulty` become the provider's list when
// the component starts; until then GetData finds no entry and gives 0.
#include <vector>

#include "core/game/data/ByDifficultyDataProvider.h"

namespace Orvalis::Game::Data {

class ByDifficultyFloatProvider final : public ByDifficultyDataProvider<float> {
 public:
  static void Reflect(Engine::TypeBuilder<ByDifficultyFloatProvider>& t) {
    t.Field("valuesByDifficulty", &ByDifficultyFloatProvider::valuesByDifficulty);
  }

 protected:
  void Start() override { values = valuesByDifficulty; }

 private:
  // Authored field.
  std::vector<DifficultyValue<float>> valuesByDifficulty;
};

}  // namespace Orvalis::Game::Data
