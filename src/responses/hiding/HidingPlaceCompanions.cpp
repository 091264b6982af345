/*
 * Ties three small components to a HideOnEnterPlace, each through a reference that may be unset,
 * in which case it does nothing. One writes the starting state into the place in Start; the other
 * two subscribe there and then act on the place's events.
 */
#include "responses/hiding/HidingPlaceCompanions.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "interaction/Interactable.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "responses/hiding/HideOnEnterPlace.h"
#include "core/services/ICutsceneManager.h"

namespace Orvalis::Game::Interaction {

void HiddenStateSetterOnStart::Inject(Engine::Resolver& resolver) { player = &resolver.Resolve<Player::IPlayer>(); }

void HiddenStateSetterOnStart::Start() {
  HideOnEnterPlace* place = hidePlace.Get();
  if (!place) return;
  // The flag is written for both values, but only a player who starts inside is registered, since
  // PlayerStartInside does not set it.
  place->SetHidden(state);
  if (state) place->PlayerStartInside(*player);
}

void HiddenStateSetterOnStart::Reflect(Engine::TypeBuilder<HiddenStateSetterOnStart>& t) {
  t.Field("hidePlace", &HiddenStateSetterOnStart::hidePlace).Field("state", &HiddenStateSetterOnStart::state);
}

BRASK_REGISTER_COMPONENT(HiddenStateSetterOnStart);

void PlayCutsceneOnEndHidding::Inject(Engine::Resolver& resolver) {
  cutsceneManager = &resolver.Resolve<Cutscenes::ICutsceneManager>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

// The handler starts the cutscene and does not wait, so the hiding sequence that raised the event
// goes on meanwhile.
void PlayCutsceneOnEndHidding::Start() {
  if (HideOnEnterPlace* place = hideOnEnterPlace.Get())
    onEndHidding = place->OnEndHidding.Add([this] { PlayCutscene().Forget(); });
}

Engine::Task<> PlayCutsceneOnEndHidding::PlayCutscene() {
  Engine::Task<> playing = cutsceneManager->PlayCutscene(cutsceneName, 0.0f, false, true, ctProvider->GetToken());
  co_await playing;
  // The subscription is dropped only after the cutscene has ended, and only if this component
  // still exists after the wait.
  if (!IsDestroyed() && !repeatEachTime) onEndHidding.Reset();
}

void PlayCutsceneOnEndHidding::Reflect(Engine::TypeBuilder<PlayCutsceneOnEndHidding>& t) {
  t.Field("hideOnEnterPlace", &PlayCutsceneOnEndHidding::hideOnEnterPlace)
      .Field("cutsceneName", &PlayCutsceneOnEndHidding::cutsceneName)
      .Field("repeatEachTime", &PlayCutsceneOnEndHidding::repeatEachTime);
}

BRASK_REGISTER_COMPONENT(PlayCutsceneOnEndHidding);

void EnableInteractableWhilePlayerIsHidden::Start() {
  HideOnEnterPlace* place = hideOnEnterPlace.Get();
  if (!place) return;
  // Until the first event the interactable keeps the state it already had. The reference is tested
  // at each event, as the object may be gone by then.
  subscriptions += place->OnBeginHide.Add([this] {
    if (interactable) interactable->SetEnabled(true);
  });
  subscriptions += place->OnExit.Add([this] {
    if (interactable) interactable->SetEnabled(false);
  });
}

void EnableInteractableWhilePlayerIsHidden::Reflect(Engine::TypeBuilder<EnableInteractableWhilePlayerIsHidden>& t) {
  t.Field("hideOnEnterPlace", &EnableInteractableWhilePlayerIsHidden::hideOnEnterPlace)
      .Field("interactable", &EnableInteractableWhilePlayerIsHidden::interactable);
}

BRASK_REGISTER_COMPONENT(EnableInteractableWhilePlayerIsHidden);

}  // namespace Orvalis::Game::Interaction
