#pragma once
// What the level's enemies starter offers the services and the cutscenes that find it in the loaded
// scenes: the player's death, and the enemies hidden around a gameplay cutscene.
#include "platform/core/Event.h"

namespace Orvalis::Game {

class IEnemiesStarter {
 public:
  virtual ~IEnemiesStarter() = default;

  // Raised once per death of the player, a kill or an accident.
  Engine::Event<> OnPlayerIsDead;

  virtual void HideEnemiesOnCutscene() = 0;
  // Returns at once; the restarts run one after another.
  virtual void ShowEnemiesAfterCutscene(bool restartEnemies) = 0;
};

}  // namespace Orvalis::Game
