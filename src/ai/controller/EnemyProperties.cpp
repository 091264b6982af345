/*
 * Stats are looked up afresh on each CurrentStats call, so a new difficulty mode or level shows at
 * the next call with nothing to notify. Only the asset and settings pointers are kept between
 * calls.
 */
#include "ai/controller/EnemyProperties.h"

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/scriptables/EnemyDataAsset.h"
#include "core/scriptables/IEnemyAsset.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void EnemyProperties::Inject(Engine::Resolver& resolver) { settings = resolver.TryResolve<Data::ISettings>(); }

void EnemyProperties::Awake() {
  // An authored asset replaces whatever SetData gave before Awake; without one, that earlier value
  // stays.
  if (dataAsset) data = dataAsset.get();
}

IEnemyStats* EnemyProperties::CurrentStats() const {
  // The provider's answer is final even when it is null: there is no fallback to the difficulty's
  // entries.
  if (auto* provider = GetComponent<IEnemyLevelProvider>()) return provider->CurrentStats();
  if (!data || !settings) return nullptr;
  const Data::DifficultyMode mode = settings->DifficultyMode();
  for (const EnemyStatsByGameMode& entry : data->Stats())
    if (entry.difficultyMode == mode) return entry.stats.get();
  Engine::Debug::LogWarning(
      fmt::format("{}: the enemy's data asset has no stats for difficulty mode {}", Name(), static_cast<int>(mode)));
  return nullptr;
}

void EnemyProperties::Reflect(Engine::TypeBuilder<EnemyProperties>& t) {
  t.Field("dataAsset", &EnemyProperties::dataAsset);
}

BRASK_REGISTER_COMPONENT(EnemyProperties);

}  // namespace Orvalis::Game::IA
