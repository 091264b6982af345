#pragma once
// An enemy's data asset: its name and one stats record per difficulty mode in which it is used,
// in authored order (an enemy takes the first entry of the current mode).
#include <string>
#include <vector>

#include "core/scriptables/EnemyStatsData.h"
#include "core/scriptables/IEnemyAsset.h"
#include "platform/level/assets/DataAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class EnemyDataAsset final : public Engine::DataAsset, public IEnemyAsset {
 public:
  const std::string& EnemyName() const override { return enemyName; }
  const std::vector<EnemyStatsByGameMode>& Stats() const override { return stats; }

  static void Reflect(Engine::TypeBuilder<EnemyDataAsset>& t);

 private:
  std::string enemyName;
  std::vector<EnemyStatsByGameMode> stats;
};

}  // namespace Orvalis::Game::IA
