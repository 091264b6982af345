#pragma once
// One contact of a CharacterController's Move, delivered to the controller object's components.
// moveDirection is the direction of the sweep that touched, moveLength how far that sweep went
// before touching.
#include <glm/glm.hpp>

namespace Engine {

class CharacterController;
class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 moveDirection{0.0f};
  float moveLength = 0.0f;
};

}  // namespace Engine
