#pragma once
// Moves and turns objectToMoveTransform to its final pose over animDuration (local to its parent with
// localMovement), making its rigid body dynamic first; holds its object until the tween ends. The
// initial values are only stored.

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Rigidbody;
class Transform;
}

namespace Orvalis::Game::Interaction {

class MoveObjectOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<MoveObjectOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
  bool LocalMovement() const { return localMovement; }
  Engine::Transform* ObjectToMoveTransform() const { return objectToMoveTransform.Get(); }
  void SetInitialPosition(glm::vec3 value) { initialPosition = value; }
  void SetInitialRotation(glm::vec3 value) { initialRotation = value; }
  void SetFinalPosition(glm::vec3 value) { finalPosition = value; }
  void SetFinalRotation(glm::vec3 value) { finalRotation = value; }

 private:
  Engine::Ref<Engine::Transform> objectToMoveTransform;  // authored
  glm::vec3 initialPosition = {};  // authored
  glm::vec3 initialRotation = {};  // authored
  glm::vec3 finalPosition = {};  // authored
  glm::vec3 finalRotation = {};  // authored
  Engine::Ref<Engine::Rigidbody> rb;  // authored
  float animDuration = 2.0f;  // authored
  bool localMovement = true;  // authored
  Engine::Ease rotateCurve = Engine::Ease::InOutSine;  // authored
  Engine::Ease movementCurve = Engine::Ease::InOutSine;  // authored
};

}  // namespace Orvalis::Game::Interaction
