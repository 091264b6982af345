/*
 * Moves bones from the pose a ragdoll left them in to a recorded local pose. RecordAnimationData
 * has to run first, because it builds the per-bone records that the other steps walk. StartLerping
 * adds the ragdoll end of each blend and starts the tween on blendSpeed, and each LerpToAnimation
 * call writes the pose for the factor reached so far.
 */
#include "ai/damage/ResurrectFromRagdollToAnimation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Tweener.h"
#include "player/ragdoll/IBone.h"

namespace Orvalis::Game::IA {

// A null bone keeps the zero position and identity rotation; the blending loops skip its record.
AnimationInitialBoneTransformData::AnimationInitialBoneTransformData(Engine::Transform* b) : bone(b) {
  if (b) {
    position = b->LocalPosition();
    rotation = b->LocalRotation();
  }
}

void ResurrectFromRagdollToAnimation::RecordAnimationData() {
  bones = gameObject().GetComponentsInChildren<Character::IBone>();
  wakeupAnimationData.clear();
  for (Character::IBone* b : bones) wakeupAnimationData.emplace_back(b->BoneTransform());
}

void ResurrectFromRagdollToAnimation::StartLerping() {
  blendSpeed = 0.0f;
  // The earlier tween is killed first, so two tweens do not write blendSpeed at once.
  if (blend) blend->Kill(false);
  auto tween = Engine::Tween::To<float>(
      *this, [this] { return blendSpeed; }, [this](float v) { blendSpeed = v; }, 1.0f, 1.0f);
  tween->OnComplete.Add([this] { FinishLerping(); }).Release();
  blend = tween;
  for (AnimationInitialBoneTransformData& record : wakeupAnimationData) {
    Engine::Transform* b = record.bone.Get();
    if (!b) continue;
    // Made kinematic before the pose is read, so physics stops driving the bone while the blend
    // moves it.
    if (auto* body = b->gameObject().GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
    record.ragdollPosition = b->LocalPosition();
    record.ragdollRotation = b->LocalRotation();
  }
  lerping = true;
}

void ResurrectFromRagdollToAnimation::LerpToAnimation() {
  const float t = std::clamp(blendSpeed, 0.0f, 1.0f);
  for (AnimationInitialBoneTransformData& record : wakeupAnimationData) {
    Engine::Transform* b = record.bone.Get();
    if (!b) continue;
    // With a factor of 0.25, a bone going from x = 2.0 to x = 4.0 is placed at 2.5.
    b->SetLocalPosition(glm::mix(record.ragdollPosition, record.position, t));
    b->SetLocalRotation(glm::slerp(record.ragdollRotation, record.rotation, blendSpeed));
  }
}

void ResurrectFromRagdollToAnimation::Reflect(Engine::TypeBuilder<ResurrectFromRagdollToAnimation>& t) {
  t.Field("blendSpeed", &ResurrectFromRagdollToAnimation::blendSpeed);
}

BRASK_REGISTER_COMPONENT(ResurrectFromRagdollToAnimation);

}  // namespace Orvalis::Game::IA
