#pragma once
// Drives the trap button for the current character's stock. With traps left the button places a
// trap on the floor below `trapTransform` (not while crouched under something: a message then);
// with none it offers a rewarded video that adds 3, usable while a video is ready. The button
// carries exactly one of the two actions, and none while a video plays; the video's end, with or
// without its reward, gives the button its action back.
// At the start of a game every stock gets the start amount; the current character is the one a
// character swapper of the loaded scenes says, otherwise the id the game gives.
// A service the context lacks leaves out what needs it (no button without the control schemes,
// no video without the advertising service, no message without the canvas root), so a scene
// holding the player without the game's services still loads.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"
#include "player/hands/IPlayerTrapMaker.h"
#include "player/traps/IListenAdsAvailable.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Analytics {
class IAnalyticsService;
}
namespace Orvalis::Monetization::Ads {
class IAdsService;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
class IGameInputView;
}  // namespace Orvalis::Game::Input

namespace Orvalis::Game::Player {

class ITrapSpawner;
class TrapSpawner;

class PlayerTrapMaker final : public Engine::Component, public IPlayerTrapMaker, public IListenAdsAvailable {
 public:
  static constexpr const char* Placement = "TrapsInGame";
  static constexpr std::int32_t TrapsPerVideo = 3;
  enum class ButtonAction { None, PutTrap, VideoForTrap };

  static void Reflect(Engine::TypeBuilder<PlayerTrapMaker>& t);
  void Inject(Engine::Resolver& resolver) override;

  void OnStartGame(std::int32_t characterId, std::int32_t startAmount) override;
  void OnStartGame(std::int32_t startAmount) { OnStartGame(0, startAmount); }
  void SwapTrapSpawner(std::int32_t characterId) override;
  void PutTrap();
  void VideoForTrap();
  void OnVideoWatched(bool finished);
  void OnRewardedVideoAvailable(bool available) override;

  ITrapSpawner* CurrentTrapSpawner() const { return currentTrapSpawner; }
  ButtonAction CurrentButtonAction() const { return buttonAction; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Input::IGameInputView* TrapButton() const;
  void SetButtonAction(ButtonAction action);
  void UpdateButton();
  void ListenAvailability();
  ITrapSpawner* Stock(std::int32_t characterId) const;

  // Authored fields.
  Engine::Ref<Engine::Transform> trapTransform;
  std::vector<Engine::Ref<TrapSpawner>> trapSpawners;
  Engine::Sprite putTrapSprite;
  Engine::Sprite videoPutTrapSprite;
  std::uint32_t layerMask = 0xFFFFFFFFu;
  std::string cantPutTrapText;

  // Injected when the context has them.
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;
  Monetization::Ads::IAdsService* adsService = nullptr;
  Analytics::IAnalyticsService* analyticsService = nullptr;
  ILocalizationService* localizationService = nullptr;
  Views::ICanvasRoot* canvasRoot = nullptr;
  Utils::ICancellationTokenProvider* ctProvider = nullptr;

  ITrapSpawner* currentTrapSpawner = nullptr;
  ButtonAction buttonAction = ButtonAction::None;
  Engine::Subscription buttonPress;
  Engine::Subscription availability;
  Engine::Subscription videoResult;
};

}  // namespace Orvalis::Game::Player
