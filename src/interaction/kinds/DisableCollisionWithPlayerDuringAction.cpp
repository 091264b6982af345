/*
 * Subscribes to an open-close object's start and end events and switches the collision between its
 * collider and the player's body off and on again.
 */
#include "interaction/kinds/DisableCollisionWithPlayerDuringAction.h"

#include "interaction/IOpenClose.h"
#include "interaction/Interactable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::Interaction {

void DisableCollisionWithPlayerDuringAction::Inject(Engine::Resolver& resolver) {
  player = resolver.TryResolve<Player::IPlayer>();
}

// The lookups come first, so a missing component means no subscription at all. The subscriptions
// are kept in members because they must outlive this method.
void DisableCollisionWithPlayerDuringAction::Start() {
  interactable = GetComponent<Interactable>();
  if (!interactable) return;
  collider = interactable->gameObject().GetComponent<Engine::Collider>();
  if (!collider) return;
  auto* door = GetComponent<IOpenClose>();
  if (!door) return;
  onStart = door->OnStartInteraction.Add([this] { IgnorePlayer(true); });
  onEnd = door->OnEndInteraction.Add([this] { IgnorePlayer(false); });
}

// The player's body is looked up at each event, not stored in Start, so it may appear later.
// Without a player or body the call does nothing.
void DisableCollisionWithPlayerDuringAction::IgnorePlayer(bool ignore) {
  Engine::Collider* own = collider.Get();
  Player::IPlayerMovement* movement = player ? player->PlayerMovement() : nullptr;
  Engine::CharacterController* body = movement ? movement->CharacterController() : nullptr;
  if (own && body) Engine::Physics::IgnoreCollision(*own, *body, ignore);
}

BRASK_REGISTER_COMPONENT(DisableCollisionWithPlayerDuringAction);

}  // namespace Orvalis::Game::Interaction
