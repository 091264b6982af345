/*
 * Applies the counting rule to events that carry an asset, taken from the provider typed for
 * IAssetData pointers. The asset plays no part in the answer: only the achieved state is compared,
 * and the subscriptions made in Start merely tell the owner to ask again.
 */
#include "core/views/ShowViewCheckableAssetAchievedCondition.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Views {

void ShowViewCheckableAssetAchievedCondition::Inject(Engine::Resolver& resolver) {
  checkableAssetEventsProvider = &resolver.Resolve<AssetEventsProvider>();
}

bool ShowViewCheckableAssetAchievedCondition::ConditionIsMet() const {
  // The whole list is walked even after a mismatch, so each named event is requested on every
  // evaluation. With two names and the flag false, one achieved event gives 1 against 2: not met.
  size_t matching = 0;
  for (const std::string& name : eventsToCheckName)
    if (checkableAssetEventsProvider->GetCheckableEvent(name)->Achieved() == conditionIsMetWhenAchieved) ++matching;
  return matching == eventsToCheckName.size();
}

void ShowViewCheckableAssetAchievedCondition::Start() {
  for (const std::string& name : eventsToCheckName) {
    auto event = checkableAssetEventsProvider->GetCheckableEvent(name);
    // The handler has to accept the asset that OnAchieve passes, though it ignores it; OnFail
    // passes nothing.
    eventSubscriptions += event->OnAchieve.Add([this](Scriptables::IAssetData*) { RaiseDirty(); });
    eventSubscriptions += event->OnFail.Add([this] { RaiseDirty(); });
  }
}

void ShowViewCheckableAssetAchievedCondition::Reflect(
    Engine::TypeBuilder<ShowViewCheckableAssetAchievedCondition>& t) {
  t.Field("eventsToCheckName", &ShowViewCheckableAssetAchievedCondition::eventsToCheckName)
      .Field("conditionIsMetWhenAchieved", &ShowViewCheckableAssetAchievedCondition::conditionIsMetWhenAchieved);
}

BRASK_REGISTER_COMPONENT(ShowViewCheckableAssetAchievedCondition);

}  // namespace Orvalis::Views
