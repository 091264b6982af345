#pragma once
// Trigger volumes that release a resting object when a collider with a listed tag enters: its
// rigid body turns dynamic and its Collisionable is armed, so its landing counts.
#include <string>
#include <vector>

#include "interaction/resetables/OnReset.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Rigidbody;
}  // namespace Engine

namespace Orvalis::Game::Interaction {

class Collisionable;

// On a child of the falling object; fires once (it switches its own collider off). Without a
// rigid body in its parents it never fires.
class FallObjectTrigger final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<FallObjectTrigger>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 protected:
  void Start() override;

 private:
  std::vector<std::string> tags;  // authored
  Engine::Ref<Engine::Rigidbody> rb;
  Engine::Ref<Collisionable> collisionableObject;
};

// On the falling object itself; fires whenever the body is kinematic again, that is after each
// reset, which disarms the Collisionable and makes the body kinematic (nothing without one).
class FallObjectSameObjectTrigger final : public Resetables::OnReset {
 public:
  static void Reflect(Engine::TypeBuilder<FallObjectSameObjectTrigger>& t);
  void OnTriggerEnter(Engine::Collider& other) override;
  void DOReset() override;

 protected:
  void Start() override;

 private:
  std::vector<std::string> tags;  // authored
  Engine::Ref<Engine::Rigidbody> rb;
  Engine::Ref<Collisionable> collisionableObject;
};

}  // namespace Orvalis::Game::Interaction
