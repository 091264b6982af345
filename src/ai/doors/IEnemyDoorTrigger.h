#pragma once
// A trigger volume across a doorway that counts the enemies standing in it, so a door is closed
// behind an enemy only once nobody crosses.
namespace Orvalis::Game::Interaction {
class IOpenClose;
}

namespace Orvalis::Game::IA {

class IInteractableByEnemy;

class IEnemyDoorTrigger {
 public:
  virtual ~IEnemyDoorTrigger() = default;
  // Forgets the enemies it counted as crossing its door.
  virtual void Init() = 0;
  virtual Interaction::IOpenClose* Door() const = 0;
  virtual IInteractableByEnemy* Interactable() const = 0;
  virtual bool IsSomeoneCrossing() const = 0;
};

}  // namespace Orvalis::Game::IA
