/*
 * Reacts to a collider entering a trigger by looking up one interface on the collider's own object
 * and calling it. The four handlers share no state, and an object without the wanted interface
 * passes through unnoticed. Configured targets are held as references and resolved at the moment
 * of entry, not at start-up.
 */
#include "ai/reactions/EnemyTriggerReactions.h"

#include "ai/IAI.h"
#include "ai/behaviours/IDestinationSettable.h"
#include "ai/controller/IEnclosableEnemy.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void ActiveObjectOnEnemyTriggerEnter::SetObjectToActive(Engine::GameObject* value) { objectToActive = value; }
void EnemySetNewDestinationOnTriggerEnter::SetNextDestination(Engine::Transform* value) { nextDestination = value; }

void ActiveObjectOnEnemyTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  Engine::GameObject& entering = other.gameObject();
  // Both tests must pass: the tag match is exact, and the IAI lookup keeps out objects that merely
  // carry the same tag.
  if (entering.Tag() != enemyTag || !entering.GetComponent<IAI>()) return;
  // An empty reference makes the entry do nothing. Nothing here restores the earlier state when
  // the enemy leaves.
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(setEnabledState);
}

void EnemySetNewDestinationOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  // Resolved on each entry, so a destination changed later affects the characters that enter after
  // the change.
  if (auto* character = other.gameObject().GetComponent<IDestinationSettable>())
    character->SetNextDestination(nextDestination.Get());
}

void EnemyEncloserOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (auto* enemy = other.gameObject().GetComponent<IEnclosableEnemy>()) enemy->Enclose();
}

void EnemyBlindOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (auto* enemy = other.gameObject().GetComponent<IAI>()) enemy->GoBlind();
}

void ActiveObjectOnEnemyTriggerEnter::Reflect(Engine::TypeBuilder<ActiveObjectOnEnemyTriggerEnter>& t) {
  t.Field("enemyTag", &ActiveObjectOnEnemyTriggerEnter::enemyTag)
      .Field("objectToActive", &ActiveObjectOnEnemyTriggerEnter::objectToActive)
      .Field("setEnabledState", &ActiveObjectOnEnemyTriggerEnter::setEnabledState);
}
void EnemySetNewDestinationOnTriggerEnter::Reflect(Engine::TypeBuilder<EnemySetNewDestinationOnTriggerEnter>& t) {
  t.Field("nextDestination", &EnemySetNewDestinationOnTriggerEnter::nextDestination);
}

BRASK_REGISTER_COMPONENT(ActiveObjectOnEnemyTriggerEnter);
BRASK_REGISTER_COMPONENT(EnemySetNewDestinationOnTriggerEnter);
BRASK_REGISTER_COMPONENT(EnemyEncloserOnTriggerEnter);
BRASK_REGISTER_COMPONENT(EnemyBlindOnTriggerEnter);

}  // namespace Orvalis::Game::IA
