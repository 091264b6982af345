/*
 * Fills one stats record per level from the leveling curves and points currentEnemyLevel at the
 * record that numericalLevel selects. Awake writes the records before it makes one current; after
 * that the level methods only move the number and call MakeCurrent, without evaluating the curves
 * again.
 */
#include "ai/controller/EnemyLevelProvider.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/scriptables/EnemyStatsData.h"
#include "core/scriptables/IGameLevelingData.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void EnemyLevelProvider::Inject(Engine::Resolver& resolver) { Inject(resolver.TryResolve<Scriptables::IGameLevelingData>()); }

void EnemyLevelProvider::Awake() {
  Scriptables::IGameLevelingDataAsset* curves = gameLevelingData ? gameLevelingData->Data() : nullptr;
  if (!curves && !enemyStatsDataByLevels.empty())
    Engine::Debug::LogWarning(fmt::format("{}: no leveling data; the level records keep their own values", Name()));
  // The position in the list is the level given to the curves, so the record at index 2 gets their
  // values at 2.0. Null slots are skipped without shifting the others, and without curves the loop
  // does not run.
  for (size_t i = 0; curves && i < enemyStatsDataByLevels.size(); ++i) {
    EnemyStatsData* stats = enemyStatsDataByLevels[i].get();
    if (!stats) continue;
    const float level = static_cast<float>(i);
    stats->SetSpeed(curves->EnemyWalkSpeedByLevel().Evaluate(level));
    stats->SetRunSpeed(curves->EnemyRunSpeedByLevel().Evaluate(level));
    stats->SetHearNoiseDistance(curves->EnemyHearDistanceByLevel().Evaluate(level));
    stats->SetSeeAngle(curves->EnemySeeAngleByLevel().Evaluate(level));
  }
  if (!enemyStatsDataByLevels.empty()) MakeCurrent();
}

// Leaves numericalLevel itself unchanged: with 5 records, a level of 9 selects index 4 and -1
// selects index 0.
void EnemyLevelProvider::MakeCurrent() {
  if (enemyStatsDataByLevels.empty()) return;
  const auto last = static_cast<std::int32_t>(enemyStatsDataByLevels.size()) - 1;
  // A level beyond the list in the level data reads as the nearest one there is.
  const std::int32_t index = std::clamp(numericalLevel, 0, last);
  currentEnemyLevel = enemyStatsDataByLevels[static_cast<size_t>(index)].get();
}

// Stays on the last record once there: with 5 records, level 4 gives min(5, 4) = 4.
void EnemyLevelProvider::LevelUp() {
  const auto last = static_cast<std::int32_t>(enemyStatsDataByLevels.size()) - 1;
  numericalLevel = std::min(numericalLevel + 1, last);
  MakeCurrent();
}

void EnemyLevelProvider::LevelDown() {
  numericalLevel = std::max(numericalLevel - 1, 0);
  MakeCurrent();
}

void EnemyLevelProvider::LevelReset() {
  numericalLevel = 0;
  MakeCurrent();
}

void EnemyLevelProvider::Reflect(Engine::TypeBuilder<EnemyLevelProvider>& t) {
  t.Field("numericalLevel", &EnemyLevelProvider::numericalLevel)
      .Field("enemyStatsDataByLevels", &EnemyLevelProvider::enemyStatsDataByLevels);
}

BRASK_REGISTER_COMPONENT(EnemyLevelProvider);

}  // namespace Orvalis::Game::IA
