/*
 * Records an end pose, then runs the inherited preparation and ending one after the other, with no
 * motion of its own between them.
 */
#include "interaction/kinds/BasicTeleportAnimation.h"

#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::Interaction {

Engine::Task<> BasicTeleportAnimation::Play(Engine::CancellationToken token) {
  // This component's transform is the fallback when the player, its movement or its body is
  // absent.
  const Engine::Transform* from = &transform();
  if (usePlayerPosition && player)
    if (Player::IPlayerMovement* movement = player->PlayerMovement())
      if (Engine::CharacterController* body = movement->CharacterController()) from = &body->transform();
  // Taken before the first wait, so whatever moves the player during preparation cannot change the
  // end pose.
  animationEndPosition = from->Position();
  animationEndRotation = from->EulerAngles();
  Engine::Task<> prepared = PreparePlayerForAnimation(token);
  co_await prepared;
  Engine::Task<> ended = EndAnimation(token);
  co_await ended;
}

void BasicTeleportAnimation::Reflect(Engine::TypeBuilder<BasicTeleportAnimation>& t) {
  t.Base<Player::PlayAnimation>().Field("usePlayerPosition", &BasicTeleportAnimation::usePlayerPosition);
}

BRASK_REGISTER_COMPONENT(BasicTeleportAnimation);

}  // namespace Orvalis::Game::Interaction
