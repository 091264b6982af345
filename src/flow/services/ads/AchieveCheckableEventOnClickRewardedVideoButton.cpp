/*
 * Connects a rewarded-video button to a checkable event. Inject gets the provider, Awake
 * subscribes to the button, and each notification looks the event up by name and achieves it.
 */
#include "flow/services/ads/AchieveCheckableEventOnClickRewardedVideoButton.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Monetization::Ads {

void AchieveCheckableEventOnClickRewardedVideoButton::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveCheckableEventOnClickRewardedVideoButton::Awake() {
  // The reference is read once here, so a button assigned after Awake is not picked up.
  if (auto* button = rewardedVideoEvent.Get())
    onRewardedVideoShown = button->OnRewardedVideoShown.Add([this] { OnRewardedVideoShown(); });
}

// The handler captures `this`, so it must not stay subscribed once the component is gone.
void AchieveCheckableEventOnClickRewardedVideoButton::OnDestroy() { onRewardedVideoShown.Reset(); }

void AchieveCheckableEventOnClickRewardedVideoButton::OnRewardedVideoShown() {
  // The result is used directly, so the authored name must be one the provider can resolve.
  checkableEventsProvider->GetCheckableEvent(eventToAchieveOnInteractName)->Achieve();
}

void AchieveCheckableEventOnClickRewardedVideoButton::Reflect(
    Engine::TypeBuilder<AchieveCheckableEventOnClickRewardedVideoButton>& t) {
  t.Field("eventToAchieveOnInteractName", &AchieveCheckableEventOnClickRewardedVideoButton::eventToAchieveOnInteractName)
      .Field("rewardedVideoEvent", &AchieveCheckableEventOnClickRewardedVideoButton::rewardedVideoEvent);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnClickRewardedVideoButton);

}  // namespace Orvalis::Monetization::Ads
