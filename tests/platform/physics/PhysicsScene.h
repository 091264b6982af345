#pragma once
// A scene with a physics world, stepped by exactly one fixed step per frame, and a component
// that records the physics notifications its object receives.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/SceneTest.h"

namespace Engine::Testing {

// Records notifications as "Kind:OtherObjectName", collisions and controller hits as copies.
class PhysicsRecorder final : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  std::vector<ControllerColliderHit> hits;
  // Runs after each notification is recorded (re-entrancy tests act from here).
  std::function<void(const std::string& kind, Collider& other)> then;

  void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Record("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Record("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", *c.collider, &c); }
  void OnCollisionStay(const Collision& c) override { Record("CollisionStay", *c.collider, &c); }
  void OnCollisionExit(const Collision& c) override { Record("CollisionExit", *c.collider, &c); }
  void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }

  // The events since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(events);
    return taken;
  }

 private:
  void Record(const char* kind, Collider& other, const Collision* collision = nullptr) {
    events.push_back(std::string(kind) + ":" + other.Name());
    if (collision) collisions.push_back(*collision);
    if (then) then(kind, other);
  }
};

class PhysicsScene : public SceneTest {
 public:
  PhysicsWorld physics{runtime};

  // Frames of one fixed step each.
  void Tick(int steps = 1) {
    for (int i = 0; i < steps; ++i) runtime.Step(runtime.Clock().fixedDeltaTime);
  }

  GameObject& Object(std::string name, glm::vec3 position, Transform* parent = nullptr) {
    GameObject& go = Create(std::move(name), parent);
    go.transform().SetPosition(position);
    return go;
  }
  BoxCollider& Box(std::string name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), Transform* parent = nullptr) {
    BoxCollider& box = Object(std::move(name), position, parent).AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  // A 40 x 1 x 40 slab whose top is at `top`.
  BoxCollider& Floor(float top = 0.0f) { return Box("Floor", glm::vec3(0.0f, top - 0.5f, 0.0f), glm::vec3(40.0f, 1.0f, 40.0f)); }
  Rigidbody& DynamicBox(std::string name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
    return Box(std::move(name), position, size).gameObject().AddComponent<Rigidbody>();
  }
};

}  // namespace Engine::Testing
