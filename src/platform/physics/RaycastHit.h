#pragma once
// What a ray or shape cast reports about the collider it hit. The pointers stay valid until the
// objects are destroyed at the end of the frame; `transform` and `gameObject` are the rigid
// body's when the collider belongs to one, the collider's own otherwise.
#include <glm/glm.hpp>

namespace Engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  int triangleIndex = -1;  // the mesh triangle hit, for mesh colliders
};

}  // namespace Engine
