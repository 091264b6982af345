#pragma once
// Trigger volumes that act on an enemy walking in: they look at the entering collider's object,
// ignore it unless it qualifies, and react on every entry; leaving does nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::IA {

// An enemy tagged exactly `enemyTag` sets `objectToActive` active (inactive without
// `setEnabledState`).
class ActiveObjectOnEnemyTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnEnemyTriggerEnter>& t);
  void SetObjectToActive(Engine::GameObject* value);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string enemyTag;
  Engine::Ref<Engine::GameObject> objectToActive;
  bool setEnabledState = true;
};

// A character that can be sent on is sent to `nextDestination`.
class EnemySetNewDestinationOnTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemySetNewDestinationOnTriggerEnter>& t);
  void SetNextDestination(Engine::Transform* value);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<Engine::Transform> nextDestination;
};

// An enclosable enemy is shut in.
class EnemyEncloserOnTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyEncloserOnTriggerEnter>&) {}
  void OnTriggerEnter(Engine::Collider& other) override;
};

// An enemy closes its eyes and patrols again.
class EnemyBlindOnTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyBlindOnTriggerEnter>&) {}
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Orvalis::Game::IA
