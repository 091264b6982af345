/*
 * Counts the enemies in a doorway and tells callers which door and which enemy interactable belong
 * to it. The triggers forward their enter and exit notifications to a DoorwayCount, passing
 * themselves as the component whose box is resized. IsSomeoneCrossing then reads that count.
 */
#include "ai/doors/DoorTriggers.h"

#include "ai/IAI.h"
#include "ai/doors/InteractablesByEnemy.h"
#include "interaction/kinds/InteractableDoubleDoorBasic.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

namespace {

// The height is left alone, and an object without a BoxCollider is still counted but not resized.
void Widen(Engine::Component& self, float by) {
  if (auto* box = self.GetComponent<Engine::BoxCollider>()) box->SetSize(box->Size() + glm::vec3(by, 0.0f, by));
}

}  // namespace

void DoorwayCount::Enter(Engine::Component& self, Engine::Collider& other) {
  // Exit applies the same test, which keeps the widening and narrowing paired. Two enemies inside
  // turn a width of 1.0 into 2.0.
  if (!other.gameObject().GetComponent<IAI>()) return;
  Widen(self, 0.5f);
  ++iasAcrossTheDoor;
}

void DoorwayCount::Exit(Engine::Component& self, Engine::Collider& other) {
  if (!other.gameObject().GetComponent<IAI>()) return;
  Widen(self, -0.5f);
  // Stopping at zero matters because IsSomeoneCrossing tests for a nonzero count, so -1 would read
  // as a crossing.
  if (iasAcrossTheDoor > 0) --iasAcrossTheDoor;
}

// One object serves as both the door and the enemy interactable here.
Interaction::IOpenClose* EnemyDoorTrigger::Door() const { return door.Get(); }
IInteractableByEnemy* EnemyDoorTrigger::Interactable() const { return door.Get(); }

// The double door needs two references, so both overrides bypass the base class's door; the
// counting is inherited.
Interaction::IOpenClose* EnemyDoubleDoorTrigger::Door() const { return doubleDoor.Get(); }
IInteractableByEnemy* EnemyDoubleDoorTrigger::Interactable() const { return interactable.Get(); }

Interaction::IOpenClose* DoorTrigger::Door() const { return door.Get(); }
IInteractableByEnemy* DoorTrigger::Interactable() const { return interactable.Get(); }

void EnemyDoorTrigger::Reflect(Engine::TypeBuilder<EnemyDoorTrigger>& t) { t.Field("door", &EnemyDoorTrigger::door); }
void EnemyDoubleDoorTrigger::Reflect(Engine::TypeBuilder<EnemyDoubleDoorTrigger>& t) {
  t.Base<EnemyDoorTrigger>()
      .Field("doubleDoor", &EnemyDoubleDoorTrigger::doubleDoor)
      .Field("interactable", &EnemyDoubleDoorTrigger::interactable);
}
void DoorTrigger::Reflect(Engine::TypeBuilder<DoorTrigger>& t) {
  t.Field("door", &DoorTrigger::door).Field("interactable", &DoorTrigger::interactable);
}

BRASK_REGISTER_COMPONENT(EnemyDoorTrigger);
BRASK_REGISTER_COMPONENT(EnemyDoubleDoorTrigger);
BRASK_REGISTER_COMPONENT(DoorTrigger);

}  // namespace Orvalis::Game::IA
