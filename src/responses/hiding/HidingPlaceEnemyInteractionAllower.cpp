/*
 * Opens and shuts a hiding place for one enemy by following the place's events. Start collects the
 * doors and the pull-out spot, shuts both, and subscribes Admit to the begin of hiding and Shut to
 * the exit. Admit also listens for the player's death, which leads to TakeAwayAfterKill; Shut ends
 * that listening.
 */
#include "responses/hiding/HidingPlaceEnemyInteractionAllower.h"

#include "ai/IAI.h"
#include "ai/animation/IEnemyDoAnimationTrigger.h"
#include "ai/behaviours/IEnemyStateBehaviours.h"
#include "ai/doors/IInteractableByEnemy.h"
#include "core/utils/ITimeAdapter.h"
#include "interaction/IInteractable.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "responses/hiding/HideOnEnterPlace.h"

namespace Orvalis::Game::Interaction {

namespace {

// The trigger is known only by its interface, so a cast to Component finds its object; a null
// trigger gives null.
Engine::GameObject* ObjectOf(IA::IEnemyDoAnimationTrigger* trigger) {
  auto* component = dynamic_cast<Engine::Component*>(trigger);
  return component ? &component->gameObject() : nullptr;
}

}  // namespace

void HidingPlaceEnemyInteractionAllower::Inject(Engine::Resolver& resolver) {
  // Either service may be missing, which is why both pointers are tested before use.
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Utils::ITimeAdapter>());
}

void HidingPlaceEnemyInteractionAllower::Start() {
  interactablesByEnemy = gameObject().GetComponentsInChildren<IA::IInteractableByEnemy>();
  SetDoorsEnabled(false);
  hideOnEnterPlace = GetComponentInChildren<HideOnEnterPlace>(true);
  triggerToPositionEnemy = GetComponentInChildren<IA::IEnemyDoAnimationTrigger>(true);
  SetSpotActive(false);
  if (!hideOnEnterPlace) return;
  beginHide = hideOnEnterPlace->OnBeginHide.Add([this] { Admit(); });
  exit = hideOnEnterPlace->OnExit.Add([this] { Shut(); });
}

// Doors that are not also IInteractable are passed over.
void HidingPlaceEnemyInteractionAllower::SetDoorsEnabled(bool value) {
  for (IA::IInteractableByEnemy* door : interactablesByEnemy)
    if (auto* interactable = dynamic_cast<IInteractable*>(door)) interactable->SetEnabled(value);
}

void HidingPlaceEnemyInteractionAllower::SetSpotActive(bool value) {
  if (Engine::GameObject* spot = ObjectOf(triggerToPositionEnemy)) spot->SetActive(value);
}

void HidingPlaceEnemyInteractionAllower::Admit() {
  // Subscribed before the enemy is judged, so a kill counts even when this enemy is not admitted.
  if (player) killed = player->OnKilledByEnemy.Add([this] { TakeAwayAfterKill().Forget(); });
  Engine::GameObject* admitted = enemy.Get();
  IA::IAI* ai = admitted ? admitted->GetComponent<IA::IAI>() : nullptr;
  IA::IEnemyBehaviour* behaviour = ai ? ai->EnemyBehaviour() : nullptr;
  if (!behaviour || !behaviour->IsAgressiveBehaviour()) return;
  if (auto* search = admitted->GetComponent<IA::IEnemyLookForPlayerBehaviour>(); search && search->LookingForPlayer())
    if (Engine::Random::Range(0, 10) < 9) return;
  SetDoorsEnabled(true);
  SetSpotActive(true);
}

void HidingPlaceEnemyInteractionAllower::Shut() {
  SetDoorsEnabled(false);
  SetSpotActive(false);
  killed.Reset();
}

Engine::Task<> HidingPlaceEnemyInteractionAllower::TakeAwayAfterKill() {
  HideOnEnterPlace* place = GetComponentInChildren<HideOnEnterPlace>(true);
  // Held as a Ref because the place may be destroyed during the wait; Get() then gives null and
  // nothing is switched on.
  Engine::Ref<Engine::GameObject> placeObject(place ? &place->gameObject() : nullptr);
  if (Engine::GameObject* gone = placeObject.Get()) gone->SetActive(false);
  SetSpotActive(false);
  if (!timeAdapter) co_return;
  // 8000 milliseconds, the 8 s of game time; without a time adapter the place stays inactive.
  Engine::Task<> away = timeAdapter->Delay(8000);
  co_await away;
  if (IsDestroyed()) co_return;
  if (Engine::GameObject* back = placeObject.Get()) back->SetActive(true);
}

void HidingPlaceEnemyInteractionAllower::Reflect(Engine::TypeBuilder<HidingPlaceEnemyInteractionAllower>& t) {
  t.Field("enemy", &HidingPlaceEnemyInteractionAllower::enemy);
}

BRASK_REGISTER_COMPONENT(HidingPlaceEnemyInteractionAllower);

}  // namespace Orvalis::Game::Interaction
