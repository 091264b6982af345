#pragma once
// Progression by numbered level: the prize of a level and the curves that tune enemies by level
// (evaluated at the level's number). Contracts only: a level that numbers its enemies binds an
// implementation.
#include "platform/core/math/AnimationCurve.h"

namespace Orvalis::Scriptables {

class IGameLevelingDataAsset {
 public:
  virtual ~IGameLevelingDataAsset() = default;
  virtual const Engine::AnimationCurve& EnemyWalkSpeedByLevel() const = 0;
  virtual const Engine::AnimationCurve& EnemyRunSpeedByLevel() const = 0;
  virtual const Engine::AnimationCurve& EnemyHearDistanceByLevel() const = 0;
  virtual const Engine::AnimationCurve& EnemySeeAngleByLevel() const = 0;
};

class IGameLevelingData {
 public:
  virtual ~IGameLevelingData() = default;
  virtual int GetPrizeForLevel(int level, bool alreadyCompleted) const = 0;
  virtual IGameLevelingDataAsset* Data() const = 0;
};

}  // namespace Orvalis::Scriptables
