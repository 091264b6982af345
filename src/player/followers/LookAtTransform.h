#pragma once
// Turns its object's forward axis toward a target transform every frame, in the late pass.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Environment {

class LookAtTransform final : public Engine::Component {
 public:
  void SetTransformToFollow(Engine::Transform* transform) { transformToFollow = transform; }
  Engine::Transform* TransformToFollow() const { return transformToFollow.Get(); }

  static void Reflect(Engine::TypeBuilder<LookAtTransform>& t);

 protected:
  void LateUpdate() override;

 private:
  Engine::Ref<Engine::Transform> transformToFollow;  // authored
};

}  // namespace Orvalis::Game::Environment
