/*
 * Uses the members of a set one at a time, picked at random, and achieves a named event once the
 * last enabled one has been used. DoOnInteract handles a single use; Restore, run after a rewarded
 * video, enables the members again and fails the same event. Progress lives in the members' own
 * enabled flags, not in a counter here.
 */
#include "world/puzzles/sets/InteractableSerialSetManager.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/Interactable.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "responses/IRewardedVideoButton.h"

namespace Orvalis::Game::Puzzles {

void InteractableSerialSetManager::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void InteractableSerialSetManager::Awake() {
  if (Interaction::IRewardedVideoButton* button = rewardedVideoEvent.Get())
    rewardedVideoShown = button->OnRewardedVideoShown.Add([this] { Restore(); });
}

Engine::Task<> InteractableSerialSetManager::DoOnInteract(Engine::CancellationToken token) {
  std::vector<Interaction::Interactable*> enabled;
  for (const auto& member : interactables)
    if (Interaction::Interactable* interactable = member.Get(); interactable && interactable->Enabled())
      enabled.push_back(interactable);
  if (enabled.empty()) co_return;
  // Taken before the await, so it describes the set as it stood before this use. Nothing here
  // disables the picked member; the set shrinks only when a member is disabled elsewhere. With
  // three enabled, last is false and the index drawn must be 0, 1 or 2.
  const bool last = enabled.size() == 1;
  if (last) SetMarkerActive(false);
  Interaction::Interactable* picked = enabled[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(enabled.size())))];
  Engine::Task<bool> use = picked->Interact(token);
  const bool used = co_await use;
  if (!last) co_return;
  // The marker was hidden ahead of the last use, so a use that did not succeed brings it back and
  // the event is not achieved.
  if (!used) {
    SetMarkerActive(true);
    co_return;
  }
  checkableEventsProvider->GetCheckableEvent(achieveEventOnRunOutOfInteractables)->Achieve();
}

void InteractableSerialSetManager::Restore() {
  SetMarkerActive(true);
  for (const auto& member : interactables) {
    Interaction::Interactable* interactable = member.Get();
    if (!interactable) continue;
    // The restorer runs before the member is enabled, so its state is reset by the time it can be
    // picked again.
    if (auto* restorer = interactable->gameObject().GetComponent<IRestorer>()) restorer->Restore();
    interactable->SetEnabled(true);
  }
  // Failing comes last, so listeners find the set already refilled.
  checkableEventsProvider->GetCheckableEvent(achieveEventOnRunOutOfInteractables)->Fail();
}

void InteractableSerialSetManager::SetMarkerActive(bool active) {
  if (Engine::GameObject* marker = objectToUnactiveWhenAll.Get()) marker->SetActive(active);
}

void InteractableSerialSetManager::Reflect(Engine::TypeBuilder<InteractableSerialSetManager>& t) {
  t.Field("objectToUnactiveWhenAll", &InteractableSerialSetManager::objectToUnactiveWhenAll)
      .Field("interactables", &InteractableSerialSetManager::interactables)
      .Field("rewardedVideoEvent", &InteractableSerialSetManager::rewardedVideoEvent)
      .Field("achieveEventOnRunOutOfInteractables", &InteractableSerialSetManager::achieveEventOnRunOutOfInteractables);
}

BRASK_REGISTER_COMPONENT(InteractableSerialSetManager);

}  // namespace Orvalis::Game::Puzzles
