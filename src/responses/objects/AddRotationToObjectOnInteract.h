#pragma once
// Turns objectToMoveTransform by addRotation about its own axes over animDuration, without holding its
// object; a running turn first jumps to its end, so quick uses add up.

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Transform;
}

namespace Orvalis::Game::Interaction {

class AddRotationToObjectOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<AddRotationToObjectOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
  Engine::Transform* ObjectToMoveTransform() const { return objectToMoveTransform.Get(); }

 private:
  Engine::Ref<Engine::Transform> objectToMoveTransform;  // authored
  glm::vec3 addRotation = {};  // authored
  float animDuration = 2.0f;  // authored
};

}  // namespace Orvalis::Game::Interaction
