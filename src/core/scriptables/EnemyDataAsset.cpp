/*
 * Reflects the name and the stats list, whose entries go through the EnemyStatsByGameMode codec
 * defined in EnemyStatsData.cpp.
 */
#include "core/scriptables/EnemyDataAsset.h"

#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Game::IA {

void EnemyDataAsset::Reflect(Engine::TypeBuilder<EnemyDataAsset>& t) {
  t.Field("enemyName", &EnemyDataAsset::enemyName).Field("stats", &EnemyDataAsset::stats);
}

BRASK_REGISTER_ASSET(EnemyDataAsset);

}  // namespace Orvalis::Game::IA
