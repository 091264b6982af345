#pragma once
// The consequences of trigger zones: the hint button of a puzzle while the player stands in its
// zone, the puzzle's hint event, an analytics event and an object switched off on leaving.
#include <memory>
#include <string>

#include "platform/core/math/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"
#include "world/zones/TriggerControllers.h"

namespace Orvalis::Scriptables {
class IAssetData;
}
namespace Orvalis::Scriptables::Puzles {
class PuzleDataAsset;
}
namespace Orvalis::CheckableEvents {
template <class T>
class ICheckableTypedEventsProvider;
}
namespace Orvalis::Monetization::Ads {
class IAdsService;
}
namespace Orvalis::Data {
class IHintsMediator;
class ISettings;
}  // namespace Orvalis::Data
namespace Orvalis::Analytics {
class IAnalyticsService;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
class IGameInputView;
}  // namespace Orvalis::Game::Input

namespace Orvalis::Game::Environment {

// Shows the current control scheme's hint button while the player stands in the zone, with the
// plain icon once the puzzle's description is unlocked and the video icon before. A press shows
// the unlocked description at once; a locked one is unlocked by a rewarded video watched to the
// end ("ShowRewarded_PuzleDescription_Button"), or, with no video ready, the attempt is only
// reported. Unlocking saves the hint record, shows the description on the message view for 12
// seconds and changes the icon. The button answers one press however often the zone was entered.
class ShowHintButtonOnTriggerEnterConsecuence final : public TriggerEnterConsecuence {
 public:
  static void Reflect(Engine::TypeBuilder<ShowHintButtonOnTriggerEnterConsecuence>& t);
  void Inject(Engine::Resolver& resolver) override;

  Engine::Task<> DOConsecuence(Engine::CancellationToken token) override;
  Engine::Task<> DOCancel(Engine::CancellationToken token) override;
  void ClickView();
  void ButtonFeedback();
  void OnRVFinished(bool completed);

 protected:
  void OnDestroy() override;

 private:
  Input::IGameInputView* HintButton() const;
  bool DescriptionUnlocked() const;

  // Authored fields.
  std::shared_ptr<Scriptables::Puzles::PuzleDataAsset> puzleAsset;
  Engine::Sprite icon;
  Engine::Sprite videoIcon;
  Engine::Color hintTextColor = Engine::Color::White();

  Monetization::Ads::IAdsService* adsService = nullptr;          // injected
  ILocalizationService* localizationService = nullptr;           // injected
  Data::IHintsMediator* hintsMediator = nullptr;                 // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                      // injected
  Input::IGameInputControllerManager* inputManager = nullptr;    // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;       // injected
  Engine::Subscription click;
  Engine::Subscription rewardedResult;
};

// While the player stands in the zone, the asset-typed event `hintPuzleButtonActiveEventName` is
// achieved with the puzzle as its value; it is failed when the player leaves. An empty name does
// nothing.
class AchieveEventTriggerEnterConsecuence final : public TriggerEnterConsecuence {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveEventTriggerEnterConsecuence>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DOConsecuence(Engine::CancellationToken token) override;
  Engine::Task<> DOCancel(Engine::CancellationToken token) override;

 private:
  std::shared_ptr<Scriptables::Puzles::PuzleDataAsset> puzleAsset;
  std::string hintPuzleButtonActiveEventName;
  CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>* assetEventsProvider = nullptr;  // injected
};

// On leaving, sends `eventName` with "GameMode" and "Lifes": on the first leave only with
// `sendOnce`, on every leave without; an empty name sends nothing.
class SendAnalyticsEventOnTriggerExitConsecuence final : public TriggerExitConsecuence {
 public:
  static void Reflect(Engine::TypeBuilder<SendAnalyticsEventOnTriggerExitConsecuence>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DOConsecuence(Engine::CancellationToken token) override;
  Engine::Task<> DOCancel(Engine::CancellationToken) override { return {}; }

 private:
  std::string eventName;
  bool sendOnce = true;
  Analytics::IAnalyticsService* analytics = nullptr;  // injected
  Data::ISettings* settings = nullptr;                // injected
  bool sent = false;
};

// On leaving, deactivates `disableObject`.
class DisableOnTriggerExitConsecuence final : public TriggerExitConsecuence {
 public:
  static void Reflect(Engine::TypeBuilder<DisableOnTriggerExitConsecuence>& t);
  Engine::Task<> DOConsecuence(Engine::CancellationToken token) override;
  Engine::Task<> DOCancel(Engine::CancellationToken) override { return {}; }

 private:
  Engine::Ref<Engine::GameObject> disableObject;
};

}  // namespace Orvalis::Game::Environment
