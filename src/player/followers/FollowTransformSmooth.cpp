/*
 * Moves the object in the late pass toward whichever transform is current, carrying one velocity
 * from frame to frame for the damping. The three public glide methods differ only in the flags
 * they hand to Glide, which switches the target, waits for a tween and may then set attached. That
 * flag chooses the branch LateUpdate takes, and Disattach puts target and flag back to the
 * default.
 */
#include "player/followers/FollowTransformSmooth.h"

#include <glm/gtc/quaternion.hpp>

#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/core/math/SmoothDamp.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"

namespace Orvalis::Game::Environment {

using Utils::Extensions::DOTweenExtensions;

void FollowTransformSmooth::Start() {
  // A target chosen before Start runs is kept; only an empty one falls back to the authored
  // transform.
  if (!currentTransformToFollow) currentTransformToFollow = transformToFollow;
}

void FollowTransformSmooth::SetTransformToFollowPosition(glm::vec3 localPosition) {
  if (Engine::Transform* t = transformToFollow.Get()) t->SetLocalPosition(localPosition);
}

Engine::Task<> FollowTransformSmooth::AttachToTransform(Engine::Transform* transform, glm::vec3 offset,
                                                        float seconds, Engine::CancellationToken token) {
  return Glide(transform, offset, seconds, false, true, token);
}

Engine::Task<> FollowTransformSmooth::SetTransformToFollow(Engine::Transform* transform, glm::vec3 offset,
                                                           float seconds, Engine::CancellationToken token) {
  return Glide(transform, offset, seconds, false, false, token);
}

Engine::Task<> FollowTransformSmooth::AttachToTransformAndCopy(Engine::Transform* transform, glm::vec3 offset,
                                                               float seconds, Engine::CancellationToken token) {
  return Glide(transform, offset, seconds, true, true, token);
}

Engine::Task<> FollowTransformSmooth::Glide(Engine::Transform* transform, glm::vec3 offset, float seconds,
                                            bool copyRotation, bool attach, Engine::CancellationToken token) {
  // Set ahead of the wait, so LateUpdate reads the new target while the tween runs. A null
  // transform skips the glide and goes straight to the flag.
  currentTransformToFollow = transform;
  followOffset = offset;
  if (transform) {
    Engine::TweenHandle glide;
    // Worked out once: a target at (1, 0, 0) with offset (0, 2, 0) gives (1, 2, 0), even if the
    // target moves during the glide.
    const glm::vec3 end = transform->Position() + offset;
    if (copyRotation) {
      auto sequence = Engine::Sequence::Create();
      sequence->Append(Engine::DOMove(this->transform(), end, seconds));
      // Joined rather than appended, so turn and move share the same seconds and one handle covers
      // both.
      sequence->Join(Engine::DORotate(this->transform(), transform->EulerAngles(), seconds));
      glide = sequence;
    } else {
      glide = Engine::DOMove(this->transform(), end, seconds);
    }
    co_await DOTweenExtensions::DOAsync(glide, token);
  }
  // The component may have been destroyed during the wait, so the flag is written only after this
  // check.
  if (IsDestroyed()) co_return;
  if (attach) attached = true;
}

void FollowTransformSmooth::Disattach() {
  currentTransformToFollow = transformToFollow;
  attached = false;
}

void FollowTransformSmooth::JumpToTarget() {
  Engine::Transform* target = currentTransformToFollow.Get();
  if (!target) return;
  transform().SetPosition(target->Position());
  transform().SetRotation(target->Rotation());
  // Speed left over from before the jump would make the damping carry the object off the target
  // again.
  velocity = glm::vec3(0.0f);
}

void FollowTransformSmooth::LateUpdate() {
  Engine::Transform* target = currentTransformToFollow.Get();
  if (!target) return;
  const float dt = Engine::Time::DeltaTime();
  Engine::Transform& self = transform();
  if (attached) {
    // One turn per frame toward the target: the previous one is replaced rather than left to fight it.
    if (rotationTween) rotationTween->Kill();
    // The turn lasts twice the smooth time, so 0.1 gives 0.2 s, and is aimed afresh at the
    // target's present angles.
    rotationTween = Engine::DORotate(self, target->EulerAngles(), 2.0f * smoothTime);
    const float distance = glm::distance(self.Position(), target->Position());
    // With a smoothTime of 0.1, a distance of 0.5 damps over 0.1 and a distance of 0.2 passes 0.
    const float time = distance > 0.3f ? smoothTime : 0.0f;
    self.SetPosition(Engine::SmoothDamp(self.Position(), target->Position() + followOffset, velocity, time, dt));
  } else {
    self.SetPosition(Engine::SmoothDamp(self.Position(), target->Position(), velocity, smoothTime, dt));
  }
}

void FollowTransformSmooth::OnDestroy() {
  if (rotationTween) rotationTween->Kill();
}

void FollowTransformSmooth::Reflect(Engine::TypeBuilder<FollowTransformSmooth>& t) {
  t.Field("transformToFollow", &FollowTransformSmooth::transformToFollow)
      .Field("smoothTime", &FollowTransformSmooth::smoothTime);
}

BRASK_REGISTER_COMPONENT(FollowTransformSmooth);

}  // namespace Orvalis::Game::Environment
