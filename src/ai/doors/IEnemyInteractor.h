#pragma once
// Uses an interactable an enemy's detector found in its way (opens a door), one at a time.
#include <glm/vec3.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::IA {

class IInteractableByEnemy;

class IEnemyInteractor {
 public:
  virtual ~IEnemyInteractor() = default;
  virtual bool Interacting() const = 0;
  virtual Engine::Task<> Interact(IInteractableByEnemy* interactable, glm::vec3 hitNormal,
                                  Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::IA
