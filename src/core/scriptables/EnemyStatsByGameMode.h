#pragma once
// One entry of an enemy asset's stats list: the stats an enemy uses in one difficulty mode.
// Authored fields keep their level-data names.
#include <memory>

#include "core/data/DifficultyMode.h"
#include "core/scriptables/IEnemyStats.h"

namespace Orvalis::Game::IA {

struct EnemyStatsByGameMode {
  Orvalis::Data::DifficultyMode difficultyMode = Orvalis::Data::DifficultyMode::Ghost;
  // Shared, because one stats record may be listed by several assets.
  std::shared_ptr<IEnemyStats> stats;
};

}  // namespace Orvalis::Game::IA
