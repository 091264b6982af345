#pragma once
// A ragdoll bone on its object's physical body. Without a body it records and restores its pose
// only, and reads as kinematic.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/ragdoll/IBone.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Character {

class RagdollBone final : public Engine::Component, public IBone {
 public:
  Engine::Transform* BoneTransform() const override;
  void Initialize() override;
  void RestoreBone() override;
  void PushForce(glm::vec3 force, Engine::ForceMode mode) override;
  bool Kinematic() const override;
  void SetKinematic(bool value) override;
  Character::BoneType BoneType() const { return boneType; }
  void SetBoneType(Character::BoneType value) { boneType = value; }

  static void Reflect(Engine::TypeBuilder<RagdollBone>& t);

 private:
  glm::vec3 originalPosition{0.0f};
  glm::vec3 originalEuler{0.0f};
  Character::BoneType boneType = Character::BoneType::Body;  // authored
  Engine::Ref<Engine::Rigidbody> body;
};

}  // namespace Orvalis::Game::Character
