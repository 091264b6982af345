/*
 * Turns a bone towards a target in each late pass and remembers in turnedBone and restRotation
 * what has to be undone. Clearing the target, losing it, disabling the component or changing the
 * lead bone all lead to Rest, which does nothing unless a bone is held.
 */
#include "platform/animation/LookAnimator.h"

#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void LookAnimator::Reflect(TypeBuilder<LookAnimator>& t) {
  t.Field("leadBone", &LookAnimator::leadBone).Field("objectToFollow", &LookAnimator::objectToFollow);
}
BRASK_REGISTER_COMPONENT(LookAnimator);

Transform& LookAnimator::LeadBone() const {
  Transform* bone = leadBone.Get();
  return bone ? *bone : transform();
}

void LookAnimator::SetObjectToFollow(Transform* target) {
  objectToFollow = target;
  if (!target) Rest();
}

void LookAnimator::LateUpdate() {
  Transform* target = objectToFollow.Get();
  if (!target) {
    Rest();
    return;
  }
  Transform& bone = LeadBone();
  if (turnedBone.Get() != &bone) {
    // The previous bone must be restored before restRotation is overwritten with the new bone's
    // rotation.
    Rest();
    restRotation = bone.LocalRotation();
    turnedBone = &bone;
  }
  bone.LookAt(target->Position());
}

void LookAnimator::OnDisable() { Rest(); }

void LookAnimator::Rest() {
  Transform* bone = turnedBone.Get();
  if (!bone) return;
  turnedBone = nullptr;
  bone->SetLocalRotation(restRotation);
}

}  // namespace Engine
