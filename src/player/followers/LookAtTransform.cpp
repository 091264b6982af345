/*
 * Reads the target's position afresh in each late update and points the object at it, leaving the
 * rotation as it was while no target is set.
 */
#include "player/followers/LookAtTransform.h"

#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void LookAtTransform::LateUpdate() {
  if (Engine::Transform* target = transformToFollow.Get()) transform().LookAt(target->Position());
}

void LookAtTransform::Reflect(Engine::TypeBuilder<LookAtTransform>& t) {
  t.Field("transformToFollow", &LookAtTransform::transformToFollow);
}

BRASK_REGISTER_COMPONENT(LookAtTransform);

}  // namespace Orvalis::Game::Environment
