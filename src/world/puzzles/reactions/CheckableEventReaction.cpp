/*
 * Connects one named event to the virtual hooks OnAchieved and OnFailed, which derived reactions
 * override. A derived class that overrides Inject or Start has to call the version here as well,
 * or the provider stays null or no handler is added.
 */
#include "world/puzzles/reactions/CheckableEventReaction.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void CheckableEventReaction::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void CheckableEventReaction::Start() {
  if (!checkableEventsProvider) return;
  if (ListensToAchieve())
    achieved = checkableEventsProvider->GetCheckableEvent(eventToCheckName)->OnAchieve.Add([this] { OnAchieved(); });
  if (ListensToFail())
    failed = checkableEventsProvider->GetCheckableEvent(eventToCheckName)->OnFail.Add([this] { OnFailed(); });
}

void CheckableEventReaction::OnDestroy() {
  // Both handlers capture `this`, so they must not outlive the component; assigning an empty
  // subscription also suits one that was never added.
  achieved = {};
  failed = {};
}

void CheckableEventReaction::Reflect(Engine::TypeBuilder<CheckableEventReaction>& t) {
  t.Field("eventToCheckName", &CheckableEventReaction::eventToCheckName);
}

}  // namespace Orvalis::Game::Environment
