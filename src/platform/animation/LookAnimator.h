#pragma once
// A procedural head look: while switched on and given an object to follow, it turns its lead bone
// (its own object when none is set) in every late pass, after the animators, so that the bone's
// forward axis points at that object. Switched off, or left with nothing to follow, the bone goes
// back at once to the local rotation it had when the look began.
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {

class Transform;
template <class T>
class TypeBuilder;

class LookAnimator final : public Component {
 public:
  Transform* ObjectToFollow() const { return objectToFollow.Get(); }
  void SetObjectToFollow(Transform* target);
  Transform& LeadBone() const;
  void SetLeadBone(Transform* bone) { leadBone = bone; }
  // Whether the bone is turned away from its rest rotation by the look.
  bool Looking() const { return turnedBone.Get() != nullptr; }

  static void Reflect(TypeBuilder<LookAnimator>& t);

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Rest();

  // Authored fields.
  Ref<Transform> leadBone;
  Ref<Transform> objectToFollow;

  Ref<Transform> turnedBone;  // the bone the look holds, to give back its rest rotation
  glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
