#pragma once
// Glues its object to a ragdoll bone: StartCamera turns it to the bone's forward direction and
// glides onto the bone in 0.1 s; while enabled it copies the bone's position and rotation in every
// physics step.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Environment {

class FollowRagdoll final : public Engine::Component {
 public:
  void StartCamera();
  Engine::Transform* TransformToFollow() const { return transformToFollow.Get(); }
  void SetTransformToFollow(Engine::Transform* transform) { transformToFollow = transform; }

  static void Reflect(Engine::TypeBuilder<FollowRagdoll>& t);

 protected:
  void FixedUpdate() override;

 private:
  Engine::Ref<Engine::Transform> transformToFollow;  // authored: the bone
};

}  // namespace Orvalis::Game::Environment
