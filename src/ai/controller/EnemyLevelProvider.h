#pragma once
// Stats by numbered level instead of by difficulty: when its object is created, every level's
// record takes its walk and run speeds, hearing distance and see angle from the leveling curves at
// its index (the records are shared, so every user sees the values), and the record of
// numericalLevel becomes current. Levelling up or down stays within the list.
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/controller/IEnemyProperties.h"
#include "platform/core/Component.h"

namespace Engine {
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Scriptables {
class IGameLevelingData;
}

namespace Orvalis::Game::IA {

class EnemyStatsData;

class EnemyLevelProvider final : public Engine::Component, public IEnemyLevelProvider {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyLevelProvider>& t);

  IEnemyStats* CurrentStats() const override { return currentEnemyLevel; }
  void LevelDown() override;
  void LevelReset() override;
  void LevelUp() override;
  std::int32_t NumericalLevel() const { return numericalLevel; }

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Scriptables::IGameLevelingData* data) { gameLevelingData = data; }
  void Set(std::vector<std::shared_ptr<EnemyStatsData>> levels, std::int32_t level) {
    enemyStatsDataByLevels = std::move(levels);
    numericalLevel = level;
  }

 protected:
  void Awake() override;

 private:
  void MakeCurrent();

  std::int32_t numericalLevel = 0;
  std::vector<std::shared_ptr<EnemyStatsData>> enemyStatsDataByLevels;
  Scriptables::IGameLevelingData* gameLevelingData = nullptr;  // injected
  IEnemyStats* currentEnemyLevel = nullptr;
};

}  // namespace Orvalis::Game::IA
