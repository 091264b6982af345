#pragma once
// An enemy's data asset and its stats for the current difficulty (or level), read at every call.
namespace Orvalis::Game::IA {

class IEnemyAsset;
class IEnemyStats;

class IEnemyProperties {
 public:
  virtual ~IEnemyProperties() = default;
  virtual IEnemyAsset* Data() const = 0;
  // Null when the asset lists no entry for the current mode.
  virtual IEnemyStats* CurrentStats() const = 0;
};

// Replaces the difficulty's stats by those of a numbered level.
class IEnemyLevelProvider {
 public:
  virtual ~IEnemyLevelProvider() = default;
  virtual IEnemyStats* CurrentStats() const = 0;
  virtual void LevelDown() = 0;
  virtual void LevelReset() = 0;
  virtual void LevelUp() = 0;
};

}  // namespace Orvalis::Game::IA
