/*
 * Turns the chase, death, disabling and sleep events of enemies into changes to level objects. The
 * shared base gathers the enemies' components at start-up, subscribes to them and funnels their
 * events into two operations, which its subclasses fill in by switching their own object or its
 * interactable. Chase-start subscriptions are held apart from the rest, so that a disabling can
 * drop them for a while and still let chase ends and deaths through. The remaining components each
 * listen to one behaviour and act on one target, which they look up again at each event.
 */
#include "ai/reactions/ChaseReactions.h"

#include "ai/behaviours/IEnemyFollowPlayerBehaviour.h"
#include "ai/behaviours/IEnemyStateBehaviours.h"
#include "ai/behaviours/WayPointsPathProvider.h"
#include "ai/damage/EnemyTemporarilyDisabler.h"
#include "ai/damage/IKillable.h"
#include "core/utils/ITimeAdapter.h"
#include "core/services/IEnemiesStarter.h"
#include "interaction/IInteractable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void WhileEnemyIsFollowingPlayer::Inject(Engine::Resolver& resolver) {
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void WhileEnemyIsFollowingPlayer::SetEnemiesStarter(IEnemiesStarter* value) { enemiesStarter = value; }

void WhileEnemyIsFollowingPlayer::Start() {
  // Without a starter the three lists stay empty and the component reacts to nothing.
  if (IEnemiesStarter* starter = enemiesStarter.Get()) {
    for (Engine::GameObject* enemy : starter->Enemies()) {
      if (!enemy) continue;
      if (auto* follow = enemy->GetComponent<IEnemyFollowPlayerBehaviour>())
        enemiesFollowPlayerBehaviours.push_back(follow);
      if (auto* killable = enemy->GetComponent<IKillable>()) killableEnemies.push_back(killable);
      // The disabler may sit on a child of the enemy, whereas the follow behaviour and the
      // killable are sought on the enemy's own object. An enemy lacking one of the three still
      // contributes the others.
      if (auto* disabler = enemy->GetComponentInChildren<EnemyTemporarilyDisabler>(true))
        enemydisablers.push_back(disabler);
    }
  }
  SubscribeStarts();
  for (IEnemyFollowPlayerBehaviour* follow : enemiesFollowPlayerBehaviours)
    otherSubscriptions.push_back(follow->OnStopFollowingPlayer.Add([this] { DoOnEndFollowing(); }));
  for (IKillable* killable : killableEnemies)
    otherSubscriptions.push_back(killable->OnBeKilled.Add([this] { DoOnEndFollowing(); }));
  for (EnemyTemporarilyDisabler* disabler : enemydisablers)
    otherSubscriptions.push_back(disabler->OnTemporarilyDisabled.Add([this](bool d) { OnEnemyDisabled(d); }));
}

// One subscription per follow behaviour, however many blocks have ended.
void WhileEnemyIsFollowingPlayer::SubscribeStarts() {
  startSubscriptions.clear();
  for (IEnemyFollowPlayerBehaviour* follow : enemiesFollowPlayerBehaviours)
    startSubscriptions.push_back(follow->OnStartFollowingPlayer.Add([this] { DoOnStartFollowing(); }));
}

// The end of a disabling calls the start operation directly, so it gets through even while the
// chase-start subscriptions are dropped.
void WhileEnemyIsFollowingPlayer::OnEnemyDisabled(bool disabled) {
  if (!disabled) {
    DoOnStartFollowing();
    return;
  }
  DoOnEndFollowing();
  DisableStartTemporarily().Forget();
}

Engine::Task<> WhileEnemyIsFollowingPlayer::DisableStartTemporarily() {
  // Destroying these subscriptions ends them. Those in `otherSubscriptions` stay, so a chase end
  // or a death during the wait is still handled.
  startSubscriptions.clear();
  // The delay is in milliseconds: 2000 gives the 2 s block.
  co_await timeAdapter->Delay(2000);
  // Never resumed once the component is destroyed, so nothing subscribes for a dead listener.
  SubscribeStarts();
}

// With two enemies chasing, the end of one chase reactivates the object although the other chase
// goes on.
void DisableGameObjectWhileEnemyIsFollowingPlayer::DoOnEndFollowing() { gameObject().SetActive(true); }
void DisableGameObjectWhileEnemyIsFollowingPlayer::DoOnStartFollowing() { gameObject().SetActive(false); }

void DisableInteractableWhileEnemyIsFollowingPlayer::Start() {
  interactable = GetComponent<Interaction::IInteractable>();
  // This override replaces the base start-up, so without this call nothing would be subscribed.
  // The interactable is fetched first, to be in place before an event can arrive.
  WhileEnemyIsFollowingPlayer::Start();
}
void DisableInteractableWhileEnemyIsFollowingPlayer::DoOnEndFollowing() {
  if (interactable) interactable->SetEnabled(true);
}
void DisableInteractableWhileEnemyIsFollowingPlayer::DoOnStartFollowing() {
  if (interactable) interactable->SetEnabled(false);
}

// Must run before Start to choose the behaviour, which is read there once; the object may still be
// replaced later, because the handler reads it at each chase start.
void ActiveObjectOnFollowPlayer::Set(Engine::GameObject* object, IEnemyFollowPlayerBehaviour* follow) {
  objectToActive = object;
  followPlayerBehaviour = follow;
}

void ActiveObjectOnFollowPlayer::Start() {
  if (IEnemyFollowPlayerBehaviour* follow = followPlayerBehaviour.Get())
    onStart = follow->OnStartFollowingPlayer.Add([this] {
      if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(setActive);
    });
}

void ResetPathProviderOnFollowPlayer::DoOnFollowPlayer() {
  if (WayPointsPathProvider* provider = wayPointsPathProvider.Get()) provider->Reset();
}

void ActiveObjectWhileSleeping::SetObjectToActive(Engine::GameObject* value) { objectToActive = value; }

void ActiveObjectWhileSleeping::Start() {
  restBehaviour = GetComponent<IEnemyRestBehaviour>();
  // The target is not touched at start-up, so it keeps its initial state until the first sleep
  // event.
  if (!restBehaviour) return;
  onStart = restBehaviour->OnStartSleeping.Add([this] {
    if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(true);
  });
  onStop = restBehaviour->OnStopSleeping.Add([this] {
    if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(false);
  });
}

void WhileEnemyIsFollowingPlayer::Reflect(Engine::TypeBuilder<WhileEnemyIsFollowingPlayer>& t) {
  t.Field("enemiesStarter", &WhileEnemyIsFollowingPlayer::enemiesStarter);
}
void DisableGameObjectWhileEnemyIsFollowingPlayer::Reflect(
    Engine::TypeBuilder<DisableGameObjectWhileEnemyIsFollowingPlayer>& t) {
  t.Base<WhileEnemyIsFollowingPlayer>();
}
void DisableInteractableWhileEnemyIsFollowingPlayer::Reflect(
    Engine::TypeBuilder<DisableInteractableWhileEnemyIsFollowingPlayer>& t) {
  t.Base<WhileEnemyIsFollowingPlayer>();
}
void ActiveObjectOnFollowPlayer::Reflect(Engine::TypeBuilder<ActiveObjectOnFollowPlayer>& t) {
  t.Field("objectToActive", &ActiveObjectOnFollowPlayer::objectToActive)
      .Field("setActive", &ActiveObjectOnFollowPlayer::setActive)
      .Field("followPlayerBehaviour", &ActiveObjectOnFollowPlayer::followPlayerBehaviour);
}
void ResetPathProviderOnFollowPlayer::Reflect(Engine::TypeBuilder<ResetPathProviderOnFollowPlayer>& t) {
  t.Field("wayPointsPathProvider", &ResetPathProviderOnFollowPlayer::wayPointsPathProvider);
}
void ActiveObjectWhileSleeping::Reflect(Engine::TypeBuilder<ActiveObjectWhileSleeping>& t) {
  t.Field("objectToActive", &ActiveObjectWhileSleeping::objectToActive);
}

// The chase base is abstract, so its concrete subclasses are registered instead.
BRASK_REGISTER_COMPONENT(DisableGameObjectWhileEnemyIsFollowingPlayer);
BRASK_REGISTER_COMPONENT(DisableInteractableWhileEnemyIsFollowingPlayer);
BRASK_REGISTER_COMPONENT(ActiveObjectOnFollowPlayer);
BRASK_REGISTER_COMPONENT(ResetPathProviderOnFollowPlayer);
BRASK_REGISTER_COMPONENT(ActiveObjectWhileSleeping);

}  // namespace Orvalis::Game::IA
