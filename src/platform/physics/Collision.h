#pragma once
// A contact between two colliders as the receiving side sees it: `collider`, `rigidbody`,
// `gameObject` and `transform` describe the other party (its body's object and transform when it
// has a body). Contact normals point from the other collider towards this one; separation is
// negative while the shapes overlap. relativeVelocity is the other party's velocity minus this
// one's, taken before the step for an enter (the impact speed).
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  std::vector<ContactPoint> contacts;
  glm::vec3 relativeVelocity{0.0f};
  glm::vec3 impulse{0.0f};  // total impulse the solver applied on this side during the step
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace Engine
