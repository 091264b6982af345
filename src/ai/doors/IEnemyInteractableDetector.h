#pragma once
// An enemy's probe for interactables in its way (doors): reports the interactable, the hit normal
// and whether it is an open door.
#include <glm/vec3.hpp>

#include "ai/controller/IAbility.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IInteractableByEnemy;

class IEnemyInteractableDetector : public virtual IAbility {
 public:
  Engine::Event<IInteractableByEnemy*, glm::vec3, bool> OnInteractionDetected;
};

}  // namespace Orvalis::Game::IA
