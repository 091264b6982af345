#pragma once
// The behaviours of the remaining states, each found on the enemy by its own contract. InDrugs
// and every unknown state take the rest behaviour's slot; the drugged behaviour fills no slot.
#include "ai/behaviours/IEnemyBehaviour.h"

namespace Orvalis::Game::IA {

class IEnemyGoToCheckLocationBehaviour : public virtual IEnemyBehaviour {};
class IEnemyAggressiveGoToCheckLocationBehaviour : public virtual IEnemyBehaviour {};
class IEnemyLookForPlayerBehaviour : public virtual IEnemyBehaviour {
 public:
  virtual bool LookingForPlayer() const = 0;
};
// Its sleep's start and end; reactions snore or show objects meanwhile.
class IEnemyRestBehaviour : public virtual IEnemyBehaviour {
 public:
  Engine::Event<> OnStartSleeping;
  Engine::Event<> OnStopSleeping;
};
class IEnemyInDrugsBehaviour : public virtual IEnemyBehaviour {};

}  // namespace Orvalis::Game::IA
