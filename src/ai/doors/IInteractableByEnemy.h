#pragma once
// An interactable that enemies can use as well as the player: the enemy's interaction comes with
// the normal of the face its probe struck, and a usable place is offered to walk to first. It is
// implemented beside the interactable (the same object's IInteractable), and answers that
// interactable's own enabled flag.
#include <glm/vec3.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::IA {

class IEnemyWalker;

class IInteractableByEnemy {
 public:
  virtual ~IInteractableByEnemy() = default;
  virtual bool Enabled() const = 0;
  virtual Engine::Task<> InteractByEnemy(glm::vec3 interactionNormal, Engine::CancellationToken token) = 0;
  // The nearest marked place to use it from, or the walker's own position when none is marked.
  virtual glm::vec3 GetClosestPositionToInteract(IEnemyWalker& walker) = 0;
};

}  // namespace Orvalis::Game::IA
