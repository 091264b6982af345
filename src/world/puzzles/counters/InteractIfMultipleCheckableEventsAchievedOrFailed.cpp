/*
 * Keeps a running balance of achieve and fail notifications and uses it, when interacted with, to
 * choose between two interactables. Start subscribes to the listed events, the handlers move
 * `count`, and DoOnInteract only reads it.
 */
#include "world/puzzles/counters/InteractIfMultipleCheckableEventsAchievedOrFailed.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/Interactable.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void InteractIfMultipleCheckableEventsAchievedOrFailed::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void InteractIfMultipleCheckableEventsAchievedOrFailed::Start() {
  for (const std::string& name : eventsToCheckName) {
    auto event = checkableEventsProvider->GetCheckableEvent(name);
    // A name listed twice is subscribed twice, so one achieve adds two, in line with the list size
    // it is compared with.
    subscriptions += event->OnAchieve.Add([this] { ++count; });
    subscriptions += event->OnFail.Add([this] { --count; });
  }
}

void InteractIfMultipleCheckableEventsAchievedOrFailed::OnDestroy() { subscriptions.Clear(); }

Engine::Task<> InteractIfMultipleCheckableEventsAchievedOrFailed::DoOnInteract(Engine::CancellationToken token) {
  // The test is for equality: with three names only a count of 3 passes, not 2 or 4. An empty list
  // passes while `count` is 0.
  const bool all = count == static_cast<std::int32_t>(eventsToCheckName.size());
  // An unset choice does nothing; the other interactable is not tried instead.
  if (Interaction::Interactable* chosen = (all ? achievedInteractable : failedInteractable).Get())
    chosen->Interact(token).Forget();
  return {};
}

void InteractIfMultipleCheckableEventsAchievedOrFailed::Reflect(
    Engine::TypeBuilder<InteractIfMultipleCheckableEventsAchievedOrFailed>& t) {
  t.Field("eventsToCheckName", &InteractIfMultipleCheckableEventsAchievedOrFailed::eventsToCheckName)
      .Field("achievedInteractable", &InteractIfMultipleCheckableEventsAchievedOrFailed::achievedInteractable)
      .Field("failedInteractable", &InteractIfMultipleCheckableEventsAchievedOrFailed::failedInteractable);
}

BRASK_REGISTER_COMPONENT(InteractIfMultipleCheckableEventsAchievedOrFailed);

}  // namespace Orvalis::Game::Environment
