#pragma once
// Reports its object's contacts to its collision responses once armed (fireEventsEnabled), and
// only contacts met at `minVelocityForEvent` or faster. The speed is its own body's as the contact
// is met, read before the physics step that solves it (after the step a landing body is at rest).
#include "interaction/items/ICollisionable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Rigidbody;
}  // namespace Engine

namespace Orvalis::Game::Interaction {

class Collisionable final : public Engine::Component, public ICollisionable {
 public:
  static void Reflect(Engine::TypeBuilder<Collisionable>& t);
  void SetKinematic(bool kinematic) override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

  bool FireEventsEnabled() const { return fireEventsEnabled; }
  void SetFireEventsEnabled(bool value) { fireEventsEnabled = value; }

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  // Authored fields.
  float minVelocityForEvent = 0.0f;
  bool kinematicOnStart = true;
  bool fireEventsEnabled = false;

  Engine::Ref<Engine::Rigidbody> mRigidbody;
  float speedBeforeStep = 0.0f;
};

}  // namespace Orvalis::Game::Interaction
