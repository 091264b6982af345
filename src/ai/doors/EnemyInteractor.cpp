/*
 * Awaits an interactable's enemy interaction and keeps the interacting flag set meanwhile; a null
 * interactable returns without touching it.
 */
#include "ai/doors/EnemyInteractor.h"

#include "ai/doors/IInteractableByEnemy.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

Engine::Task<> EnemyInteractor::Interact(IInteractableByEnemy* interactable, glm::vec3 hitNormal,
                                         Engine::CancellationToken token) {
  if (!interactable) co_return;
  interacting = true;
  try {
    Engine::Task<> use = interactable->InteractByEnemy(hitNormal, token);
    co_await use;
  } catch (...) {
    // Cleared before rethrowing, so a failed interaction does not leave the enemy marked as busy.
    interacting = false;
    throw;
  }
  interacting = false;
}

BRASK_REGISTER_COMPONENT(EnemyInteractor);

}  // namespace Orvalis::Game::IA
