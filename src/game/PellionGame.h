#pragma once
// The game: shows the main menu, loads the game scene, starts the game-wide services, plays the
// introduction and then lives until the game is completed, lost or left, and begins again at the
// menu; returns true once the menu closes the game.
#include <cstdint>
#include <memory>
#include <string>

#include "game/OrvalisGame.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
template <class T>
class ICheckableTypedEventsProvider;
}  // namespace Orvalis::CheckableEvents
namespace Orvalis::Scriptables {
class IAssetData;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Views {
class ICanvasRoot;
class IMainMenu;
class ISceneTransitionView;
class IPauseUIView;
}  // namespace Orvalis::Views
namespace Orvalis::Utils {
class ITimeAdapter;
class ICancellationTokenProvider;
}  // namespace Orvalis::Utils
namespace Orvalis::Analytics {
class IAnalyticsService;
}
namespace Orvalis::Monetization::Ads {
class IAdsService;
}
namespace Orvalis::Game::Player {
class IPlayer;
class IPlayerChaseDetector;
class IItemsInteractorPreview;
}  // namespace Orvalis::Game::Player
namespace Orvalis::Game::Input {
class IPlayerInputController;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
class IMusicController;
class IAudioZonesController;
class INoiseManager;
}  // namespace Orvalis::Game::Audio
namespace Orvalis::Game::Scene::Spawn {
class IItemsFacade;
}
namespace Orvalis::Game::IA {
class IZonesDataProvider;
}
namespace Orvalis::Game::Cutscenes {
class ICutsceneManager;
class ICutsceneFromPlayerSwaperProvider;
}  // namespace Orvalis::Game::Cutscenes

namespace Orvalis::Game {

class EndingPhase;
class GameAnalytics;
class LevelPhase;
class MenuPhase;
class ISceneLoaderService;
class IGameRestarter;
class IGameProgressService;
class ILocalizationService;
class IGameSettingsLoader;

// The sequence runs three phases, each with only the services it uses: the menu, the game in
// its scene (lives until the end) and the ending that fits how the game ended.
class PellionGame final : public OrvalisGame {
 public:
  static void Reflect(Engine::TypeBuilder<PellionGame>& t);
  PellionGame();
  ~PellionGame() override;

  void Awake() override;
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;
  // One life, on a token linked to the game's; only once the sequence has begun.
  Engine::Task<> PlayCurrentLevel(Engine::CancellationToken token);
  void OnSceneLoaded(std::int32_t buildIndex);
  void Inject(Engine::Resolver& resolver) override;

  // Level data; set by hand where a test builds the object.
  std::string gameSceneName;
  std::string mainMenuSceneName;
  // Components implementing ICutsceneFromPlayerSwaperProvider and IGameSettingsLoader.
  Engine::Ref<Engine::Component> gameOverCutscenesProvider;
  Engine::Ref<Engine::Component> gameSettingsLoader;

  std::int32_t GameLoops() const { return gameLoops; }

 private:
  void BuildPhases(Input::IPlayerInputController& playerInputController);

  Player::IPlayer* player = nullptr;
  Views::ICanvasRoot* canvasRoot = nullptr;
  Views::IMainMenu* mainMenu = nullptr;
  Audio::IAudioProvider* audioProvider = nullptr;
  Audio::IMusicController* musicController = nullptr;
  ISceneLoaderService* sceneLoader = nullptr;
  Views::ISceneTransitionView* sceneTransitionView = nullptr;
  Scene::Spawn::IItemsFacade* itemsFacade = nullptr;
  Player::IPlayerChaseDetector* chaseAudioBehaviour = nullptr;
  IA::IZonesDataProvider* zonesDataProvider = nullptr;
  ILocalizationService* localizationService = nullptr;
  Audio::INoiseManager* noiseManager = nullptr;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;
  CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>* checkableAssetEventsProvider = nullptr;
  Data::ISettings* settings = nullptr;
  Monetization::Ads::IAdsService* adsService = nullptr;
  Analytics::IAnalyticsService* analyticsService = nullptr;
  IGameRestarter* gameRestarter = nullptr;
  IGameProgressService* gameProgressService = nullptr;
  Cutscenes::ICutsceneManager* cutsceneManager = nullptr;
  Utils::ITimeAdapter* timeAdapter = nullptr;
  Player::IItemsInteractorPreview* itemsInteractorPreview = nullptr;
  Utils::ICancellationTokenProvider* ctProvider = nullptr;

  // Found in the scenes once per run; null once their scene is gone.
  Engine::Ref<Audio::IAudioZonesController> audioZonesController;

  std::unique_ptr<GameAnalytics> analytics;
  std::unique_ptr<MenuPhase> menu;
  std::unique_ptr<LevelPhase> level;
  std::unique_ptr<EndingPhase> ending;

  bool gamePlaying = true;
  std::int32_t gameLoops = 0;
  Engine::Subscription sceneLoadedSubscription;
};

}  // namespace Orvalis::Game
