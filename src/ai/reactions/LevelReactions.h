#pragma once
// Level reactions driven by enemies: a checkable event achieved once a group of enemies has died,
// an interactable usable only while its enemy is switched off, enemies sent to a place when one of
// them sees the player, enemies called to a place by a checkable event, and the operations the
// enemies' animation events invoke (achieving a named event, firing the enemy weapon).
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/services/Location.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class Resolver;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
class ICheckableSimpleEvent;
}  // namespace Orvalis::CheckableEvents
namespace Orvalis::Game::Interaction {
class Interactable;
}
namespace Orvalis::Game::Interaction::Weapons {
class EnemyWeapon;
}

namespace Orvalis::Game::IA {

class EnemyDisabler;
class IEnclosableEnemy;
class IEnemySeeTarget;

// Every listed object counts toward the deaths needed, also one that cannot die. With
// `achieveEventJustOnce` an achieved event is not achieved again.
class AchieveCheckableEventOnEnemiesAreDead final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnEnemiesAreDead>& t);
  void Inject(Engine::Resolver& resolver) override;
  void SetEnemies(std::vector<Engine::Ref<Engine::GameObject>> value) { enemiensGameObjects = std::move(value); }

 protected:
  void Start() override;

 private:
  void OnEnemyKilled();

  std::vector<Engine::Ref<Engine::GameObject>> enemiensGameObjects;
  std::string eventToAchieveOnCheatName;
  bool achieveEventJustOnce = true;
  int enemiesKilled = 0;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  std::vector<Engine::Subscription> onKilled;
};

// The interactable starts disabled and is usable only while its enemy's AI is switched off, until
// the player first uses or grabs it; from then on it keeps the state it had.
class EnableInteractableOnDisableAI final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnableInteractableOnDisableAI>& t);
  void Set(Interaction::Interactable* target, EnemyDisabler* disabler);

 protected:
  void Start() override;

 private:
  void Stop();

  Engine::Ref<Interaction::Interactable> interactable;
  Engine::Ref<EnemyDisabler> enemyDisabler;
  Engine::Subscription onDisable, onEnable, onInteract, onGrab;
};

// Each sighting by its own object's eyes sends every listed enemy that is elsewhere to
// `transformWhereMove` in `locationWhereMove`; one already in that location is left alone.
class MoveEnemyToPositionOnSeePlayer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<MoveEnemyToPositionOnSeePlayer>& t);
  void Set(std::vector<Engine::Ref<Engine::GameObject>> enemies, Engine::Transform* where, Location location);

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::vector<Engine::Ref<Engine::GameObject>> enemiesToMove;
  Engine::Ref<Engine::Transform> transformWhereMove;
  Location locationWhereMove = Location::None;
  IEnemySeeTarget* enemySeeTarget = nullptr;
  Engine::Subscription onSeen;
};

// Each achievement of the named event calls the enclosable enemy of its own object to the position
// of `OnCallGoToPosition`. Without an enclosable enemy it does nothing.
class CallEnemyToPositionOnAchieveCheckableEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<CallEnemyToPositionOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;
  void SetPlace(Engine::Transform* value);

 protected:
  void Start() override;

 private:
  std::string eventToCheckName;
  Engine::Ref<Engine::Transform> OnCallGoToPosition;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  std::shared_ptr<CheckableEvents::ICheckableSimpleEvent> watched;
  Engine::Subscription onAchieve;
};

// The same, to the fixed point `OnFreeGoToPosition`.
class FreeEnemyOnAchieveCheckableEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<FreeEnemyOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  std::string eventToCheckName;
  glm::vec3 OnFreeGoToPosition{0.0f};
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  std::shared_ptr<CheckableEvents::ICheckableSimpleEvent> watched;
  Engine::Subscription onAchieve;
};

// An animation event achieves the checkable event named `eventNameCode` followed by its text.
class AchieveCheckableEventFromAnimationEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventFromAnimationEvent>& t);
  void Inject(Engine::Resolver& resolver) override;
  void AchieveEvent(const std::string& eventName);

 private:
  std::string eventNameCode;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

// An animation event fires the enemy weapon once.
class ShootWeaponFromAnimationEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ShootWeaponFromAnimationEvent>& t);
  void ShootWeapon();
  void SetEnemyWeapon(Interaction::Weapons::EnemyWeapon* value);

 private:
  Engine::Ref<Interaction::Weapons::EnemyWeapon> enemyWeapon;
};

}  // namespace Orvalis::Game::IA
