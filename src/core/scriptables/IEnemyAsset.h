#pragma once
// An enemy's data asset: its name and its stats per difficulty mode. An enemy takes the first entry
// of its current mode, so the asset lists every mode in which the enemy is used.
#include <string>
#include <vector>

#include "core/scriptables/EnemyStatsByGameMode.h"

namespace Orvalis::Game::IA {

class IEnemyAsset {
 public:
  virtual ~IEnemyAsset() = default;
  virtual const std::string& EnemyName() const = 0;
  // In authored order.
  virtual const std::vector<EnemyStatsByGameMode>& Stats() const = 0;
};

}  // namespace Orvalis::Game::IA
