/*
 * Compares the achieved state of each named event with conditionIsMetWhenAchieved and counts the
 * matches. Start subscribes to the same names, so a change in one of them raises the dirty event
 * and the owner can ask again; the answer itself is worked out afresh on each call.
 */
#include "core/views/ShowViewCheckableAchievedCondition.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Views {

void ShowViewCheckableAchievedCondition::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

bool ShowViewCheckableAchievedCondition::ConditionIsMet() const {
  // Every name is fetched, so each event exists from the first evaluation on.
  size_t matching = 0;
  for (const std::string& name : eventsToCheckName)
    if (checkableEventsProvider->GetCheckableEvent(name)->Achieved() == conditionIsMetWhenAchieved) ++matching;
  // With three names and the flag true, two achieved events give 2 against 3: not met. With the
  // flag false, one achieved event also leaves 2 against 3. A name listed twice counts on both
  // sides, so it does not upset the comparison.
  return matching == eventsToCheckName.size();
}

// Needs the injected provider. Changes made before this runs raise nothing here, and only a call
// to ConditionIsMet reveals them.
void ShowViewCheckableAchievedCondition::Start() {
  for (const std::string& name : eventsToCheckName) {
    auto event = checkableEventsProvider->GetCheckableEvent(name);
    eventSubscriptions += event->OnAchieve.Add([this] { RaiseDirty(); });
    eventSubscriptions += event->OnFail.Add([this] { RaiseDirty(); });
  }
}

void ShowViewCheckableAchievedCondition::Reflect(Engine::TypeBuilder<ShowViewCheckableAchievedCondition>& t) {
  t.Field("eventsToCheckName", &ShowViewCheckableAchievedCondition::eventsToCheckName)
      .Field("conditionIsMetWhenAchieved", &ShowViewCheckableAchievedCondition::conditionIsMetWhenAchieved);
}

BRASK_REGISTER_COMPONENT(ShowViewCheckableAchievedCondition);

}  // namespace Orvalis::Views
