#pragma once
// Trigger volumes across a doorway that count the enemies standing in them: each enemy entering
// widens the box by 0.5 m in x and z (so it is not counted out while it turns in the doorway) and
// leaving narrows it again. The count never goes below zero, so an enemy that was inside when the
// count was reset leaves a doorway nobody crosses, and its door can be closed behind it.
#include <cstdint>

#include "ai/doors/IEnemyDoorTrigger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class BoxCollider;
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Interaction {
class InteractableDoubleDoorBasic;
class InteractableOpenClose;
}  // namespace Orvalis::Game::Interaction

namespace Orvalis::Game::IA {

class InteractableByEnemy;
class InteractableByEnemyOpenClose;

// The counting volume shared by the three triggers.
class DoorwayCount {
 public:
  void Enter(Engine::Component& self, Engine::Collider& other);
  void Exit(Engine::Component& self, Engine::Collider& other);
  void Reset() { iasAcrossTheDoor = 0; }
  std::int32_t Count() const { return iasAcrossTheDoor; }

 private:
  std::int32_t iasAcrossTheDoor = 0;
};

class EnemyDoorTrigger : public Engine::Component, public IEnemyDoorTrigger {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyDoorTrigger>& t);
  void Init() override { count.Reset(); }
  Interaction::IOpenClose* Door() const override;
  IInteractableByEnemy* Interactable() const override;
  bool IsSomeoneCrossing() const override { return count.Count() != 0; }
  std::int32_t Count() const { return count.Count(); }
  void SetDoor(InteractableByEnemyOpenClose* value) { door = value; }

 protected:
  void OnTriggerEnter(Engine::Collider& other) override { count.Enter(*this, other); }
  void OnTriggerExit(Engine::Collider& other) override { count.Exit(*this, other); }

 private:
  Engine::Ref<InteractableByEnemyOpenClose> door;
  DoorwayCount count;
};

class EnemyDoubleDoorTrigger final : public EnemyDoorTrigger {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyDoubleDoorTrigger>& t);
  Interaction::IOpenClose* Door() const override;
  IInteractableByEnemy* Interactable() const override;

 private:
  Engine::Ref<Interaction::InteractableDoubleDoorBasic> doubleDoor;
  Engine::Ref<InteractableByEnemy> interactable;
};

class DoorTrigger final : public Engine::Component, public IEnemyDoorTrigger {
 public:
  static void Reflect(Engine::TypeBuilder<DoorTrigger>& t);
  void Init() override { count.Reset(); }
  Interaction::IOpenClose* Door() const override;
  IInteractableByEnemy* Interactable() const override;
  bool IsSomeoneCrossing() const override { return count.Count() != 0; }

 protected:
  void OnTriggerEnter(Engine::Collider& other) override { count.Enter(*this, other); }
  void OnTriggerExit(Engine::Collider& other) override { count.Exit(*this, other); }

 private:
  Engine::Ref<Interaction::InteractableOpenClose> door;
  Engine::Ref<InteractableByEnemy> interactable;
  DoorwayCount count;
};

}  // namespace Orvalis::Game::IA
