/*
 * Makes things happen when a board square changes: objects appear, events are achieved, the player
 * is freed, a cutscene or particles play. The shared base finds the square on its own game object
 * at Start and hands it to Subscribe, where a reaction picks the events it listens to. Uncheck
 * reactions do their work in DoOnUncheck. The subscriptions gather in `events`, which is cleared
 * on destruction because the handlers capture this.
 */
#include "world/puzzles/board/BoardSquareReactions.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/ICutsceneManager.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/effects/ParticleSystem.h"
#include "responses/IPlayerTransporter.h"
#include "world/puzzles/IBoardSquare.h"

namespace Orvalis::Game::Puzzles {

void OnBoardSquareReaction::Start() {
  // Without a square on the same game object nothing is subscribed and the reaction stays idle.
  if (auto* square = gameObject().GetComponent<IBoardSquare>()) Subscribe(*square);
}

void OnBoardSquareReaction::OnDestroy() { events.Clear(); }

void OnBoardSquareReaction::SubscribeUncheck(IBoardSquare& square, bool justEnemyUncheck) {
  // The flag switches between two events and does not add one to the other. With justEnemyUncheck
  // false the reaction misses enemy unchecks, because EnemyUncheck does not raise OnUncheck.
  Engine::Event<>& uncheck = justEnemyUncheck ? square.OnEnemyUncheck : square.OnUncheck;
  events += uncheck.Add([this] { DoOnUncheck(); });
}

void ActiveObjectOnCheckBoardSquare::Subscribe(IBoardSquare& square) {
  events += square.OnCheck.Add([this] {
    // Hiding everything first leaves at most one object of the list shown, also when a checked
    // square is checked again and another object is picked.
    SetAll(false);
    // An empty list has no valid index to draw.
    if (objectsToActive.empty()) return;
    // The upper bound is exclusive: three objects give 0, 1 or 2.
    const int pick = Engine::Random::Range(0, static_cast<int>(objectsToActive.size()));
    if (Engine::GameObject* shown = objectsToActive[static_cast<size_t>(pick)].Get()) shown->SetActive(true);
  });
  // Only the plain uncheck hides the objects; an enemy uncheck leaves the shown one as it is.
  events += square.OnUncheck.Add([this] { SetAll(false); });
}

void ActiveObjectOnCheckBoardSquare::SetAll(bool active) {
  for (const auto& entry : objectsToActive)
    if (Engine::GameObject* object = entry.Get()) object->SetActive(active);
}

void ActiveObjectOnCheckBoardSquare::Reflect(Engine::TypeBuilder<ActiveObjectOnCheckBoardSquare>& t) {
  t.Field("objectsToActive", &ActiveObjectOnCheckBoardSquare::objectsToActive);
}
BRASK_REGISTER_COMPONENT(ActiveObjectOnCheckBoardSquare);

void AchieveCheckableEventOnCheckBoardSquare::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

// Runs when the square is unchecked, not when it is checked. The event is looked up by name each
// time.
void AchieveCheckableEventOnCheckBoardSquare::DoOnUncheck() {
  checkableEventsProvider->GetCheckableEvent(eventName)->Achieve();
}

void AchieveCheckableEventOnCheckBoardSquare::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnCheckBoardSquare>& t) {
  t.Field("eventName", &AchieveCheckableEventOnCheckBoardSquare::eventName)
      .Field("justEnemyUncheck", &AchieveCheckableEventOnCheckBoardSquare::justEnemyUncheck);
}
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnCheckBoardSquare);

void FreePlayerFromTransportOnCheckBoardSquare::DoOnUncheck() {
  Engine::Transform* parent = transportsParent.Get();
  if (!parent) return;
  // Frees the player from the first transporter found carrying them, then stops, so at most one
  // transporter is told to let go. If none carries the player, nothing happens.
  for (auto* transport : parent->gameObject().GetComponentsInChildren<Interaction::IPlayerTransporter>(true))
    if (transport->TransportingPlayer()) {
      transport->FreePlayer(transformWhereLeavePlayer.Get());
      return;
    }
}

void FreePlayerFromTransportOnCheckBoardSquare::Reflect(
    Engine::TypeBuilder<FreePlayerFromTransportOnCheckBoardSquare>& t) {
  t.Field("transformWhereLeavePlayer", &FreePlayerFromTransportOnCheckBoardSquare::transformWhereLeavePlayer)
      .Field("transportsParent", &FreePlayerFromTransportOnCheckBoardSquare::transportsParent)
      .Field("justEnemyUncheck", &FreePlayerFromTransportOnCheckBoardSquare::justEnemyUncheck);
}
BRASK_REGISTER_COMPONENT(FreePlayerFromTransportOnCheckBoardSquare);

void PlayCutsceneOnUncheckSquare::Inject(Engine::Resolver& resolver) {
  cutsceneManager = &resolver.Resolve<Cutscenes::ICutsceneManager>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void PlayCutsceneOnUncheckSquare::DoOnUncheck() {
  // Forget lets the handler return without waiting for the cutscene to finish; the provider's
  // token is passed along so that it can be cancelled.
  cutsceneManager->PlayCutscene(cutsceneName, 0.0f, keepCutsceneActive, showPlayerAndEnemies, ctProvider->GetToken())
      .Forget();
}

void PlayCutsceneOnUncheckSquare::Reflect(Engine::TypeBuilder<PlayCutsceneOnUncheckSquare>& t) {
  t.Field("cutsceneName", &PlayCutsceneOnUncheckSquare::cutsceneName)
      .Field("keepCutsceneActive", &PlayCutsceneOnUncheckSquare::keepCutsceneActive)
      .Field("showPlayerAndEnemies", &PlayCutsceneOnUncheckSquare::showPlayerAndEnemies)
      .Field("justEnemyUncheck", &PlayCutsceneOnUncheckSquare::justEnemyUncheck);
}
BRASK_REGISTER_COMPONENT(PlayCutsceneOnUncheckSquare);

void PlayParticleSystemOnPreCheckBoardSquare::Subscribe(IBoardSquare& square) {
  // A pre-check leaves the checked flag alone, so the particles play before or without any change
  // of the square's state.
  events += square.OnPreCheck.Add([this] {
    if (Engine::ParticleSystem* system = ps.Get()) system->Play();
  });
}

void PlayParticleSystemOnPreCheckBoardSquare::Reflect(Engine::TypeBuilder<PlayParticleSystemOnPreCheckBoardSquare>& t) {
  t.Field("ps", &PlayParticleSystemOnPreCheckBoardSquare::ps);
}
BRASK_REGISTER_COMPONENT(PlayParticleSystemOnPreCheckBoardSquare);

}  // namespace Orvalis::Game::Puzzles
