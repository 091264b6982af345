#pragma once
// Achieves the checkable event `eventToAchieveOnInteractName` every time a video started from the
// rewarded-video button `rewardedVideoEvent` earns its reward. Without a button it does nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "responses/IRewardedVideoButton.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Monetization::Ads {

class AchieveCheckableEventOnClickRewardedVideoButton final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnClickRewardedVideoButton>& t);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnRewardedVideoShown();

  std::string eventToAchieveOnInteractName;                                     // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Ref<Game::Interaction::IRewardedVideoButton> rewardedVideoEvent;      // authored

  Engine::Subscription onRewardedVideoShown;
};

}  // namespace Orvalis::Monetization::Ads
