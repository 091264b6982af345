/*
 * Follows a bone in two stages: a single turn and short tween begun by StartCamera, and a copy of
 * position and Euler angles made in each physics step. Both read the same bone reference and do
 * nothing while it is empty.
 */
#include "player/followers/FollowRagdoll.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"

namespace Orvalis::Game::Environment {

void FollowRagdoll::StartCamera() {
  Engine::Transform* bone = transformToFollow.Get();
  if (!bone) return;
  // For a unit forward, the cross product's length is the sine of its angle to world up: (0, 1, 0)
  // gives 0, (0, 0, 1) gives 1.
  const glm::vec3 forward = bone->Forward();
  // A bone looking straight up or down has no heading of its own: take its whole rotation.
  if (glm::length(glm::cross(forward, glm::vec3(0, 1, 0))) < 1e-4f) transform().SetRotation(bone->Rotation());
  else transform().SetRotation(glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)));
  Engine::DOMove(transform(), bone->Position(), 0.1f);
}

void FollowRagdoll::FixedUpdate() {
  Engine::Transform* bone = transformToFollow.Get();
  if (!bone) return;
  transform().SetPosition(bone->Position());
  transform().SetEulerAngles(bone->EulerAngles());
}

void FollowRagdoll::Reflect(Engine::TypeBuilder<FollowRagdoll>& t) {
  t.Field("transformToFollow", &FollowRagdoll::transformToFollow);
}

BRASK_REGISTER_COMPONENT(FollowRagdoll);

}  // namespace Orvalis::Game::Environment
