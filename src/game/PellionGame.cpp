#include "game/PellionGame.h"

#include <stdexcept>

#include <fmt/format.h>

#include "ai/zones/IZonesDataProvider.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/ISettings.h"
#include "core/scriptables/IAssetData.h"
#include "core/services/IAudioProvider.h"
#include "core/services/ICutsceneManager.h"
#include "core/services/IGameRestarter.h"
#include "core/services/ILocalizationService.h"
#include "core/services/INoiseManager.h"
#include "core/services/ISceneTransitionView.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/ICanvasRoot.h"
#include "flow/audio/IAudioZonesController.h"
#include "flow/audio/IMusicController.h"
#include "flow/game/IGameSettingsLoader.h"
#include "flow/progress/IGameProgressService.h"
#include "flow/scenes/ISceneLoaderService.h"
#include "flow/services/ads/IAdsService.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "game/phases/EndingPhase.h"
#include "game/phases/GameAnalytics.h"
#include "game/phases/LevelPhase.h"
#include "game/phases/MenuPhase.h"
#include "input/IPlayerInputController.h"
#include "interaction/codes/IPasswordGenerator.h"
#include "interaction/items/IItemsFacade.h"
#include "platform/core/device/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsInteractorPreview.h"
#include "player/IPlayer.h"
#include "player/chase/IPlayerChaseDetector.h"
#include "screens/IMainMenu.h"

namespace Orvalis::Game {

PellionGame::PellionGame() = default;
PellionGame::~PellionGame() = default;

void PellionGame::Awake() {
  Engine::Runtime::Current().DontDestroyOnLoad(gameObject());
  Engine::Application::SetTargetFrameRate(60);
  Engine::QualitySettings::SetVSyncCount(0);
  Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
}

void PellionGame::Inject(Engine::Resolver& r) {
  player = &r.Resolve<Player::IPlayer>();
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  mainMenu = &r.Resolve<Views::IMainMenu>();
  audioProvider = &r.Resolve<Audio::IAudioProvider>();
  musicController = &r.Resolve<Audio::IMusicController>();
  sceneLoader = r.TryResolve<ISceneLoaderService>();
  sceneTransitionView = &r.Resolve<Views::ISceneTransitionView>();
  itemsFacade = &r.Resolve<Scene::Spawn::IItemsFacade>();
  chaseAudioBehaviour = &r.Resolve<Player::IPlayerChaseDetector>();
  zonesDataProvider = &r.Resolve<IA::IZonesDataProvider>();
  localizationService = &r.Resolve<ILocalizationService>();
  noiseManager = &r.Resolve<Audio::INoiseManager>();
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
  checkableAssetEventsProvider = &r.Resolve<CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>>();
  settings = &r.Resolve<Data::ISettings>();
  adsService = &r.Resolve<Monetization::Ads::IAdsService>();
  analyticsService = &r.Resolve<Analytics::IAnalyticsService>();
  gameRestarter = &r.Resolve<IGameRestarter>();
  gameProgressService = &r.Resolve<IGameProgressService>();
  cutsceneManager = &r.Resolve<Cutscenes::ICutsceneManager>();
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
  itemsInteractorPreview = &r.Resolve<Player::IItemsInteractorPreview>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void PellionGame::OnSceneLoaded(std::int32_t buildIndex) {
  if (buildIndex <= 1) return;
  Engine::Debug::LogDebug("Stop Music on Load scene");
  musicController->StopMusic();
}

Engine::Task<bool> PellionGame::PlayGameSequence(Engine::CancellationToken token) {
  auto* playerInputController = GetComponent<Input::IPlayerInputController>();
  if (!playerInputController) {
    Engine::Debug::LogError("PellionGame: its object has no player input controller");
    throw std::runtime_error("PellionGame: its object has no player input controller");
  }
  if (!sceneLoader) {
    Engine::Debug::Log("Scene loader es NULL!!");
    throw std::runtime_error("Scene loader es NULL!!");
  }
  sceneLoadedSubscription = sceneLoader->OnLoadScene.Add([this](std::int32_t index) { OnSceneLoaded(index); });
  audioZonesController = Engine::Runtime::Current().FindObjectOfType<Audio::IAudioZonesController>();
  BuildPhases(*playerInputController);
  if (auto* loader = dynamic_cast<IGameSettingsLoader*>(gameSettingsLoader.Get()))
    loader->LoadSettings();
  else
    Engine::Debug::LogError(fmt::format("{}: 'gameSettingsLoader' names no settings loader; the settings are not loaded",
                                        Name()));
  gameLoops = 0;
  analytics->StartSession();

  bool playAgain = false;
  while (gamePlaying) {
    if (playAgain) {
      co_await menu->EnterGameAgain(token);
    } else {
      gamePlaying = co_await menu->ShowMenu(token);
      if (!gamePlaying) co_return true;
      co_await menu->EnterGame(token);
    }
    const GameEnd end = co_await level->Play(token);
    playAgain = co_await ending->Play(end, token);

    checkableEventsProvider->Reset();
    checkableAssetEventsProvider->Reset();
    ++gameLoops;
    cutsceneManager->StopCutscenes();
    co_await sceneLoader->UnloadScene(gameSceneName);
  }
  co_return true;
}

Engine::Task<> PellionGame::PlayCurrentLevel(Engine::CancellationToken token) {
  if (!level) {
    Engine::Debug::LogError("PellionGame: a life cannot be played before the game's sequence has begun");
    throw std::logic_error("PellionGame: a life cannot be played before the game's sequence has begun");
  }
  return level->PlayLife(token);
}

void PellionGame::BuildPhases(Input::IPlayerInputController& playerInputController) {
  analytics = std::make_unique<GameAnalytics>(*analyticsService, *adsService, *settings, gameLoops);
  menu = std::make_unique<MenuPhase>(
      MenuPhase::Services{*settings, *sceneLoader, *sceneTransitionView, *mainMenu, *musicController, *analytics},
      gameObject().GetComponentsInChildren<Interaction::IPasswordGenerator>(), mainMenuSceneName, gameSceneName);
  level = std::make_unique<LevelPhase>(
      LevelPhase::Services{*player,
                           *canvasRoot,
                           *audioProvider,
                           *sceneTransitionView,
                           *itemsFacade,
                           *chaseAudioBehaviour,
                           *zonesDataProvider,
                           *localizationService,
                           *noiseManager,
                           *checkableEventsProvider,
                           *settings,
                           *gameRestarter,
                           *gameProgressService,
                           *cutsceneManager,
                           *timeAdapter,
                           *itemsInteractorPreview,
                           playerInputController,
                           *analytics},
      audioZonesController);
  ending = std::make_unique<EndingPhase>(EndingPhase::Services{*player, *canvasRoot, *sceneTransitionView, *settings,
                                                               *gameRestarter, *cutsceneManager, *timeAdapter,
                                                               *analytics},
                                         gameOverCutscenesProvider);
}

void PellionGame::Reflect(Engine::TypeBuilder<PellionGame>& t) {
  t.Base<OrvalisGame>()
      .Field("gameSceneName", &PellionGame::gameSceneName)
      .Field("mainMenuSceneName", &PellionGame::mainMenuSceneName)
      .Field("gameOverCutscenesProvider", &PellionGame::gameOverCutscenesProvider)
      .Field("gameSettingsLoader", &PellionGame::gameSettingsLoader)
      .Uses(Engine::NameKind::Playlist, "Menu");
}

BRASK_REGISTER_COMPONENT(PellionGame);

}  // namespace Orvalis::Game
