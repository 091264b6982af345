#pragma once
// What the level's enemies starter offers the services and the cutscenes that find it in the loaded
// scenes: the player's death, and the enemies hidden around a gameplay cutscene; and the level's
// list of enemy objects, which reactions watching every enemy read once at their start-up.
#include <vector>

#include "platform/core/Event.h"

namespace Engine {
class GameObject;
}

namespace Orvalis::Game {

class IEnemiesStarter {
 public:
  virtual ~IEnemiesStarter() = default;

  // Raised once per death of the player, a kill or an accident.
  Engine::Event<> OnPlayerIsDead;

  virtual void HideEnemiesOnCutscene() = 0;
  // Returns at once; the restarts run one after another.
  virtual void ShowEnemiesAfterCutscene(bool restartEnemies) = 0;
  // Every listed enemy; an entry whose object is gone reads as null.
  virtual std::vector<Engine::GameObject*> Enemies() const = 0;
};

}  // namespace Orvalis::Game
