/*
 * Lets enemies operate interactables, either through a separate component that forwards to one or
 * through a door that accepts both kinds of user. The door variants store the normal of the struck
 * face before running the shared open and close logic, and the bidirectional door picks its
 * opening rotation from that normal. Walk targets come from the marked places below a root object.
 */
#include "ai/doors/InteractablesByEnemy.h"

#include <limits>

#include <glm/geometric.hpp>

#include "ai/movement/IEnemyWalker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsSelector.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::IA {

namespace {

// The marked place nearest to the walker among the active objects below `root`; the first of
// equal distances wins.
glm::vec3 ClosestMarkedPosition(Engine::GameObject* root, IEnemyWalker& walker) {
  const glm::vec3 from = walker.Position();
  if (!root) return from;
  glm::vec3 best = from;
  // Starting at infinity lets the first mark replace the fallback position. Distances of 3, 2 and
  // 2 select the second mark.
  float bestDistance = std::numeric_limits<float>::infinity();
  for (EnemyToInteractTransform* mark : root->GetComponentsInChildren<EnemyToInteractTransform>()) {
    const float d = glm::distance(mark->Transform().Position(), from);
    if (d < bestDistance) {
      bestDistance = d;
      best = mark->Transform().Position();
    }
  }
  return best;
}

}  // namespace

// The normal is ignored, since the forwarded calls take only the token.
Engine::Task<> InteractableByEnemy::InteractByEnemy(glm::vec3, Engine::CancellationToken token) {
  if (!Enabled()) co_return;
  Interaction::Interactable* operated = interactable.Get();
  if (!operated) co_return;
  // The flag decides whether the interactable's own conditions apply to enemies; the bool result
  // is dropped either way.
  if (checkInteractableContidions) {
    Engine::Task<bool> use = operated->Interact(token);
    co_await use;
  } else {
    Engine::Task<bool> use = operated->InteractWithoutCondition(token);
    co_await use;
  }
}

glm::vec3 InteractableByEnemy::GetClosestPositionToInteract(IEnemyWalker& walker) {
  Interaction::Interactable* operated = interactable.Get();
  // The search starts at the operated object, not at this component's own; without one the
  // walker's position is returned.
  return ClosestMarkedPosition(operated ? &operated->gameObject() : nullptr, walker);
}

void InteractableByEnemyOpenClose::Inject(Engine::Resolver& resolver) {
  // The override replaces the base injection, so it has to be called explicitly for the base to
  // get its services.
  InteractableOpenClose::Inject(resolver);
  if (auto* player = resolver.TryResolve<Player::IPlayer>()) playerSelector = player->ItemsSelector();
}

Engine::Task<bool> InteractableByEnemyOpenClose::Interact(Engine::CancellationToken token) {
  SetDoNoise(true);
  // Stored before the base interaction runs, so that RotationOpen sees the side the player is on.
  // Without a selector the previous normal stays.
  if (playerSelector) LastInteractionNormal = playerSelector->LastHit().normal;
  Engine::Task<bool> use = InteractableOpenClose::Interact(token);
  co_return co_await use;
}

Engine::Task<> InteractableByEnemyOpenClose::InteractByEnemy(glm::vec3 interactionNormal, Engine::CancellationToken token) {
  SetDoNoise(false);
  LastInteractionNormal = interactionNormal;
  // Calls the base version directly: this class's own Interact would turn the noise back on and
  // replace the enemy's normal with the player's last hit.
  Engine::Task<bool> use = InteractableOpenClose::Interact(token);
  co_await use;
}

glm::vec3 InteractableByEnemyOpenClose::GetClosestPositionToInteract(IEnemyWalker& walker) {
  Engine::Transform* parent = transform().Parent();
  // Starting from the parent also finds marks placed beside the door; a door without a parent
  // searches below itself.
  return ClosestMarkedPosition(parent ? &parent->gameObject() : &gameObject(), walker);
}

glm::vec3 InteractableByEnemyOpenCloseBidirectional::RotationOpen() const {
  for (const DoorRotationConfiguration& entry : doorRotations) {
    const glm::vec3 d = entry.normal - LastInteractionNormal;
    // Compares squared length, so normals must agree to within about 0.00001. A difference of
    // 0.001 squares to 0.000001 and does not match. The first match wins, and no match gives a
    // zero rotation.
    if (glm::dot(d, d) < 1e-10f) return entry.rotation;
  }
  return glm::vec3(0.0f);
}

void InteractableByEnemy::Reflect(Engine::TypeBuilder<InteractableByEnemy>& t) {
  t.Base<Interaction::Interactable>()
      .Field("interactable", &InteractableByEnemy::interactable)
      .Field("checkInteractableContidions", &InteractableByEnemy::checkInteractableContidions);
}
void InteractableByEnemyOpenClose::Reflect(Engine::TypeBuilder<InteractableByEnemyOpenClose>& t) {
  t.Base<Interaction::InteractableOpenClose>();
}
void InteractableByEnemyOpenCloseBidirectional::Reflect(Engine::TypeBuilder<InteractableByEnemyOpenCloseBidirectional>& t) {
  // Chaining through the base also brings in the fields InteractableOpenClose reflects.
  t.Base<InteractableByEnemyOpenClose>().Field("doorRotations", &InteractableByEnemyOpenCloseBidirectional::doorRotations);
}

BRASK_REGISTER_COMPONENT(EnemyToInteractTransform);
BRASK_REGISTER_COMPONENT(InteractableByEnemy);
BRASK_REGISTER_COMPONENT(InteractableByEnemyOpenClose);
BRASK_REGISTER_COMPONENT(InteractableByEnemyOpenCloseBidirectional);

}  // namespace Orvalis::Game::IA
