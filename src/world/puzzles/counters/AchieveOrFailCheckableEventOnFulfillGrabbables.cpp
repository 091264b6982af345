/*
 * Keeps one event in step with the contents of a container. Awake ties adding and removing to the
 * same check, which recounts the items, builds a string of digits and compares it with the stored
 * code. The event's own achieved state serves as the memory of the last answer, so the component
 * stores none.
 */
#include "world/puzzles/counters/AchieveOrFailCheckableEventOnFulfillGrabbables.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "interaction/items/GrabbablesContainer.h"
#include "interaction/items/IGrabbable.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void AchieveOrFailCheckableEventOnFulfillGrabbables::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  passwordsProvider = &resolver.Resolve<Interaction::IPasswordsProvider>();
}

// Subscribed when created, so an item put in before the first frame counts.
void AchieveOrFailCheckableEventOnFulfillGrabbables::Awake() {
  Interaction::GrabbablesContainer* watched = container.Get();
  if (!watched) {
    Engine::Debug::LogWarning(fmt::format("{}: 'container' is not set; the code is never checked", Name()));
    return;
  }
  // Both handlers ignore the item they are given, as the check recounts the whole container.
  containerEvents += watched->OnAddedItem.Add([this](Interaction::IGrabbable*) { CheckContents(); });
  containerEvents += watched->OnRemovedItem.Add([this](Interaction::IGrabbable*) { CheckContents(); });
}

void AchieveOrFailCheckableEventOnFulfillGrabbables::CheckContents() {
  Interaction::GrabbablesContainer* watched = container.Get();
  // The reference is resolved again on each call and nothing is evaluated when it is empty.
  if (!watched) return;
  std::string result;
  // The order of the identifiers fixes the place of each count. With identifiers "key" and "coin",
  // one key and two coins give "12"; without the key it is "02". Items with an unlisted identifier
  // do not change the result.
  for (const std::string& identifier : grabbableItemIdentifiers) {
    const auto& objects = watched->Objects();
    const auto count = std::count_if(objects.begin(), objects.end(), [&](Interaction::IGrabbable* item) {
      return item && item->ItemIdentifier() == identifier;
    });
    result += std::to_string(count);
  }
  Engine::Debug::Log("Result = " + result);
  const auto code = passwordsProvider->GetPassword(passwordID);
  // A missing code counts as no match, so it can fail the event but not achieve it.
  const bool matches = code && *code == result;
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOrFailName);
  // Goes on only when the answer and the event differ: a match not yet achieved, or an achieved
  // event without a match. An event achieved from elsewhere is therefore failed at the next change
  // that does not match.
  if (matches == event->Achieved()) return;
  if (matches)
    event->Achieve();
  else
    event->Fail();
}

void AchieveOrFailCheckableEventOnFulfillGrabbables::Reflect(
    Engine::TypeBuilder<AchieveOrFailCheckableEventOnFulfillGrabbables>& t) {
  t.Field("eventToAchieveOrFailName", &AchieveOrFailCheckableEventOnFulfillGrabbables::eventToAchieveOrFailName)
      .Field("passwordID", &AchieveOrFailCheckableEventOnFulfillGrabbables::passwordID)
      .Field("grabbableItemIdentifiers", &AchieveOrFailCheckableEventOnFulfillGrabbables::grabbableItemIdentifiers)
      .Field("container", &AchieveOrFailCheckableEventOnFulfillGrabbables::container);
}

BRASK_REGISTER_COMPONENT(AchieveOrFailCheckableEventOnFulfillGrabbables);

}  // namespace Orvalis::Game::Environment
