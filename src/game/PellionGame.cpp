#include "game/PellionGame.h"

#include <stdexcept>

#include <fmt/format.h>

#include "ai/doors/IEnemyDoorTrigger.h"
#include "ai/zones/IZonesDataProvider.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/ISettings.h"
#include "core/scriptables/IAssetData.h"
#include "core/services/IAudioProvider.h"
#include "core/services/ICutsceneManager.h"
#include "core/services/IGameRestarter.h"
#include "core/services/IGetMixer.h"
#include "core/services/ILocalizationService.h"
#include "core/services/INoiseManager.h"
#include "core/services/ISceneTransitionView.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "flow/audio/IAudioZonesController.h"
#include "flow/audio/IMusicController.h"
#include "flow/game/IGameSettingsLoader.h"
#include "flow/progress/IGameProgressService.h"
#include "flow/scenes/ISceneLoaderService.h"
#include "flow/services/ads/IAdsService.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "game/EnemiesStarter.h"
#include "input/IPlayerInputController.h"
#include "interaction/IInteractable.h"
#include "interaction/IOpenClose.h"
#include "interaction/codes/IPasswordGenerator.h"
#include "interaction/items/IItemsFacade.h"
#include "platform/async/FrameScheduler.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/device/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/ui/widgets/Image.h"
#include "player/hands/IItemsInteractorPreview.h"
#include "player/hands/IItemsSelector.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/camera/IPlayerCameraMovement.h"
#include "player/chase/IPlayerChaseDetector.h"
#include "player/movement/IPlayerMovement.h"
#include "player/hands/IPlayerTrapMaker.h"
#include "screens/ICompleteGameUIView.h"
#include "screens/IGameOverUIView.h"
#include "screens/ILifeProgressView.h"
#include "screens/IMainMenu.h"
#include "screens/IPauseUIView.h"
#include "screens/widgets/IIntWidget.h"
#include "world/cutscenes/ICutscene.h"
#include "world/cutscenes/ICutsceneFromPlayerSwaperProvider.h"
#include "world/puzzles/IFirstPuzzleManager.h"
#include "world/zones/ITeleportZonesController.h"

namespace Orvalis::Game {

namespace {

constexpr const char* GameCompletedEvent = "GameCompleted";
constexpr const char* ReverbParameter = "SFXReverbVolume";

template <class T>
T& Required(T* view, const char* what) {
  if (!view) {
    const std::string message = fmt::format("PellionGame: no {} among the canvas root's views", what);
    Engine::Debug::LogError(message);
    throw std::runtime_error(message);
  }
  return *view;
}

void SetReverb(Audio::IAudioProvider& audio, float decibels) {
  auto mixer = audio.GetSfxMixer();
  if (Engine::AudioMixer* result = mixer ? mixer->mixerResult() : nullptr) result->SetFloat(ReverbParameter, decibels);
}

}  // namespace

// Shared by the life and its three handlers; only the first end counts.
struct PellionGame::Life {
  Engine::CancellationToken token;
  Engine::TaskCompletionSource<bool> end;
  LifeEnd how = LifeEnd::None;
  Engine::Subscription death;
  Engine::Subscription completion;
  Engine::Subscription backToMenu;
};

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
  Engine::Debug::Log("Stop Music on Load scene");
  musicController->StopMusic();
}

Engine::Task<bool> PellionGame::PlayGameSequence(Engine::CancellationToken token) {
  playerInputController = GetComponent<Input::IPlayerInputController>();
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
  passwordGenerators = gameObject().GetComponentsInChildren<Interaction::IPasswordGenerator>();
  if (auto* loader = dynamic_cast<IGameSettingsLoader*>(gameSettingsLoader.Get()))
    loader->LoadSettings();
  else
    Engine::Debug::LogError(fmt::format("{}: 'gameSettingsLoader' names no settings loader; the settings are not loaded",
                                        Name()));
  gameLoops = 0;
  analyticsService->SimpleEvent("StartSession");

  while (gamePlaying) {
    settings->SetIsPlaying(false);
    for (auto* generator : passwordGenerators) generator->GeneratePassword();
    sceneTransitionView->Show(token).Forget();
    levelPlaying = true;
    gameCompleted = false;
    settings->SetStartTraps(1);
    co_await sceneLoader->LoadAditiveScene(mainMenuSceneName);
    sceneTransitionView->Hide(token).Forget();
    co_await mainMenu->Show(0.5f, token);
    musicController->StartPlaylist("Menu");
    musicController->FadeCurrentMusic(1.0f, 2.0f);
    gamePlaying = co_await mainMenu->StartGame(token);
    musicController->FadeCurrentMusic(0.0f, 0.75f);
    if (!gamePlaying) co_return true;
    SendGameStart("ClickStartGame");
    co_await sceneTransitionView->Show(token);
    co_await sceneLoader->UnloadScene(mainMenuSceneName);
    co_await sceneLoader->LoadAditiveScene(gameSceneName);

    co_await StartGame(token);

    while (levelPlaying) {
      cancellationTokenSourceLevel = Engine::CancellationTokenSource::CreateLinkedTokenSource(token);
      co_await PlayCurrentLevel(cancellationTokenSourceLevel.Token());
      if (settings->CurrentGameLifes() < 1 || gameCompleted) {
        levelPlaying = false;
      } else if (levelPlaying) {
        firstPuzzleManager->ShowNextPuzzle();
        co_await SpawnAtCurrentPuzzle(token);
        SetPlayerObjectActive(false);
      }
    }

    if (settings->CurrentGameLifes() < 1) {
      co_await LoseGame(token);
    } else if (gameCompleted) {
      co_await CompleteGame(token);
    } else {
      co_await LeaveGame(token);
    }

    checkableEventsProvider->Reset();
    checkableAssetEventsProvider->Reset();
    ++gameLoops;
    cutsceneManager->StopCutscenes();
    co_await sceneLoader->UnloadScene(gameSceneName);
  }
  co_return true;
}

Engine::Task<> PellionGame::StartGame(Engine::CancellationToken token) {
  settings->SetIsPlaying(true);
  if (Engine::Transform* playerTransform = player->PlayerTransform())
    if (auto* trapMaker = playerTransform->gameObject().GetComponentInChildren<Player::IPlayerTrapMaker>(true))
      trapMaker->OnStartGame(1, settings->StartTraps());
  settings->UpdateTransparency();
  SendGameStart("StartGame");
  auto& runtime = Engine::Runtime::Current();
  firstPuzzleManager = runtime.FindObjectOfType<Environment::IFirstPuzzleManager>(true);
  if (!firstPuzzleManager) {
    Engine::Debug::LogError("PellionGame: the game scene has no first-puzzle manager");
    throw std::runtime_error("PellionGame: the game scene has no first-puzzle manager");
  }
  settings->SetCurrentGameLifes(settings->DifficultyMode() == Data::DifficultyMode::Hard ? 1 : settings->GameLifes());
  gameRestarter->StartGame();
  zonesDataProvider->OnStartGame();
  if (auto* zones = audioZonesController.Get()) zones->OnStartGame(player->ZoneDetector());
  // The game scene's teleports need the player's zone detector before the player can enter a zone.
  if (auto* teleports = runtime.FindObjectOfType<Environment::ITeleportZonesController>()) {
    teleports->Init(sceneTransitionView, player, gameProgressService);
    teleports->OnStartGame(player->ZoneDetector());
  }
  enemiesStarter = runtime.FindObjectOfType<EnemiesStarter>(true);
  if (!enemiesStarter) {
    Engine::Debug::LogError("PellionGame: the game scene has no enemies starter");
    throw std::runtime_error("PellionGame: the game scene has no enemies starter");
  }
  itemsFacade->OnStartGame();
  Engine::RenderSettings::SetFog(settings->Darker());

  if (!settings->SkipIntro()) co_await PlayIntroduction(token);
  if (!settings->Tutorial())
    sceneTransitionView->ShowTitle(localizationService->GetLocalizedText("start_ui_text_objective1"), "", token)
        .Forget();

  auto& pauseView = Required(Views::ViewExtensions::GetFirstViewOfType<Views::IPauseUIView>(canvasRoot->GameViews()),
                             "pause view");
  if (auto* widget = pauseView.ControlsHintsWidget()) {
    widget->SetInt(settings->ControlHints() ? 1 : 0);
    widget->UpdateValue();
  }

  firstPuzzleManager->ShowTutorialPuzzle();
  co_await SpawnAtCurrentPuzzle(token);
  SetPlayerObjectActive(true);
  gameProgressService->InitializeGame(token);
  gameRestarter->StartLevel();
}

Engine::Task<> PellionGame::PlayIntroduction(Engine::CancellationToken token) {
  Cutscenes::ICutscene* introduction = nullptr;
  for (auto* cutscene : cutsceneManager->Cutscenes())
    if (cutscene && cutscene->CutSceneName() == "Introduction") {
      introduction = cutscene;
      break;
    }
  if (!introduction) {
    Engine::Debug::LogError("PellionGame: no cutscene named Introduction");
    throw std::runtime_error("PellionGame: no cutscene named Introduction");
  }
  if (Engine::Transform* object = introduction->Transform()) object->gameObject().SetActive(true);
  SetReverb(*audioProvider, -80.0f);
  co_await timeAdapter->Delay(100);
  Engine::Task<> playing = cutsceneManager->PlayCutscene("Introduction", 2.0f, true, true, token);
  sceneTransitionView->Hide(0.5f, token).Forget();
  co_await playing;
  const float cover = introduction->LeftTime() - 1.0f;
  co_await sceneTransitionView->Show(cover, token);
  co_await timeAdapter->Delay(750);
  cutsceneManager->StopCutscene("Introduction");
  SetReverb(*audioProvider, 0.0f);
}

Engine::Task<> PellionGame::SpawnAtCurrentPuzzle(Engine::CancellationToken token) {
  Engine::Transform* place = firstPuzzleManager->PlayerPuzzleTransform();
  const bool standing = firstPuzzleManager->PuzzlePlayerBeginStandingUp();
  const bool visible = firstPuzzleManager->PlayerIsVisible();
  co_await playerInputController->SpawnPlayer(place, standing, visible, token);
}

Engine::Task<> PellionGame::CompleteGame(Engine::CancellationToken token) {
  co_await sceneTransitionView->Show(1.0f, token);
  gameRestarter->EndGame();
  SetPlayerObjectActive(false);
  Engine::Task<> credits = cutsceneManager->PlayCutscene("Credits", 110.0f, true, false, token);
  co_await sceneTransitionView->Hide(1.0f, token);
  co_await credits;
  auto& view = Required(Views::ViewExtensions::GetFirstViewOfType<Views::ICompleteGameUIView>(canvasRoot->GameViews()),
                        "completion view");
  view.Show(token).Forget();
  std::string key = "endgame_ui_text_challenge";
  if (settings->DifficultyMode() == Data::DifficultyMode::Hard) key.clear();
  co_await view.ShowGameComplete(key, token);
  co_await sceneTransitionView->Show(token);
  cutsceneManager->StopCutscene("Credits");
}

Engine::Task<> PellionGame::LeaveGame(Engine::CancellationToken token) {
  co_await sceneTransitionView->Show(2.0f, token);
  gameRestarter->EndGame();
  SetPlayerObjectActive(false);
}

Engine::Task<> PellionGame::LoseGame(Engine::CancellationToken token) {
  gameRestarter->EndGame();
  analyticsService->CustomEvent("GameOver", {{"GameMode", GameModeName()},
                                             {"InterstitialAds", adsService->DisplayedInterstitialAmountLastGame()},
                                             {"RewardedAds", adsService->DisplayedRVAmountLastGame()},
                                             {"Plays", gameLoops}});
  co_await sceneTransitionView->Show(2.0f, token);
  SetPlayerObjectActive(false);
  co_await timeAdapter->Delay(500, token);
  sceneTransitionView->Hide(1.0f, token).Forget();
  if (auto* provider = dynamic_cast<Cutscenes::ICutsceneFromPlayerSwaperProvider*>(gameOverCutscenesProvider.Get()))
    co_await provider->GetCutsceneForCurrentPlayer(5.0f, true, false, token);
  std::string subtitle = "gameover_ui_text_subtitle2";
  if (cutsceneManager->LastCutscenePlayedName() == "GameOver1") subtitle = "gameover_ui_text_subtitle1";
  auto& view = Required(Views::ViewExtensions::GetFirstViewOfType<Views::IGameOverUIView>(canvasRoot->GameViews()),
                        "game-over view");
  co_await view.ShowGameOver(subtitle, token);
  co_await timeAdapter->Delay(9000, token);
  // Nothing to stop when no cutscene has played in this run (the introduction skipped, no
  // game-over cutscene for the character): stopping an unknown name is an error.
  if (!cutsceneManager->LastCutscenePlayedName().empty())
    cutsceneManager->StopCutscene(cutsceneManager->LastCutscenePlayedName());
  view.Hide(token).Forget();
}

Engine::Task<> PellionGame::PlayCurrentLevel(Engine::CancellationToken token) {
  auto life = std::make_shared<Life>();
  life->token = token;
  SetPlayerObjectActive(true);
  life->death = enemiesStarter->OnPlayerIsDead.Add([this, life] { OnPlayerDead(life); });
  co_await enemiesStarter->StartEnemies(token);
  for (auto* trigger : Engine::Runtime::Current().FindObjectsOfType<IA::IEnemyDoorTrigger>()) trigger->Init();
  itemsInteractorPreview->Begin();
  if (auto* camera = player->PlayerCamera()) {
    const glm::vec3 rotation = camera->GetCameraRotation();
    if (auto* movement = camera->CameraMovement()) movement->SetDesiredRotation(glm::vec2(rotation.y, rotation.x));
    camera->StartCamera();
  }
  audioProvider->SetNormalPostEffects();
  chaseAudioBehaviour->Initialize(enemiesStarter->Enemies(), token);
  co_await playerInputController->InitPlayerInput(token);
  canvasRoot->HideCenterPoint();
  co_await timeAdapter->Delay(500);
  firstPuzzleManager->SetCurrentPuzzleShown();
  if (cutsceneManager->IsPlaying()) {
    UncoverAfterCutscene(token).Forget();
  } else {
    sceneTransitionView->Hide(1.25f, token).Forget();
  }
  player->SetCanMove(true);
  player->SetCanLook(true);
  if (Engine::Image* huds = canvasRoot->HudsImage()) huds->gameObject().SetActive(true);
  if (auto* selector = player->ItemsSelector()) selector->Begin();
  canvasRoot->ShowCenterPoint();
  gameProgressService->OnStartNewDay();
  life->backToMenu = playerInputController->OnBackToMainMenu.Add([this, life] { BackToMainMenu(life).Forget(); });
  life->completion = checkableEventsProvider->GetCheckableEvent(GameCompletedEvent)->OnAchieve.Add(
      [this, life] { OnGameCompleted(life); });

  co_await life->end.Task();

  life->completion.Reset();
  life->backToMenu.Reset();
  life->death.Reset();
  canvasRoot->HideCenterPoint();
  co_await playerInputController->StopPlayerInput(token);
  const std::int32_t livesLeft = settings->CurrentGameLifes();
  if (levelPlaying && livesLeft > 0) {
    std::string message = localizationService->GetLocalizedText("ingame_msg_died_info");
    const std::string count = std::to_string(livesLeft);
    for (auto at = message.find("{0}"); at != std::string::npos; at = message.find("{0}", at + count.size()))
      message.replace(at, 3, count);
    co_await sceneTransitionView->Show(3.0f, token);
    sceneTransitionView->ShowTitle(message, "", token).Forget();
    Views::ILifeProgressView* progress = sceneTransitionView->LifeProgressView();
    if (progress) co_await progress->ShowLifeProgress(token);
    co_await timeAdapter->Delay(4000, token);
    if (progress) co_await progress->Hide(token);
  } else if (levelPlaying) {
    co_await sceneTransitionView->Show(2.0f, token);
  } else {
    sceneTransitionView->Show(0.0f, token).Forget();
  }
  if (livesLeft < 1 || !levelPlaying) {
    audioProvider->StopAll();
    audioProvider->SetNormalPostEffects();
    noiseManager->SetToSilence();
  }
  CloseOpenDoors();
  enemiesStarter->StopEnemies();
  itemsInteractorPreview->Stop();
  player->Reset();
}

Engine::Task<> PellionGame::UncoverAfterCutscene(Engine::CancellationToken token) {
  co_await Engine::RealtimeDelayMs(200);
  co_await sceneTransitionView->Hide(0.5f, token);
}

void PellionGame::OnPlayerDead(const std::shared_ptr<Life>& life) {
  life->death.Reset();
  if (life->how != LifeEnd::None) return;
  life->how = LifeEnd::Death;
  settings->SetCurrentGameLifes(settings->CurrentGameLifes() - 1);
  chaseAudioBehaviour->StopChase();
  SendLifeEvent("PlayerDead");
  life->end.TrySetResult(true);
}

void PellionGame::OnGameCompleted(const std::shared_ptr<Life>& life) {
  if (life->how != LifeEnd::None) return;
  life->how = LifeEnd::Completed;
  levelPlaying = false;
  gameCompleted = true;
  if (auto* movement = player->PlayerMovement()) movement->SetCanMove(false);
  SendLifeEvent("GameCompleted");
  life->end.TrySetResult(true);
}

Engine::Task<> PellionGame::BackToMainMenu(std::shared_ptr<Life> life) {
  if (life->how != LifeEnd::None) co_return;
  life->how = LifeEnd::Left;
  levelPlaying = false;
  if (auto* movement = player->PlayerMovement()) movement->SetCanMove(false);
  if (auto* camera = player->PlayerCamera()) camera->SetCanLook(false);
  co_await sceneTransitionView->Show(1.0f, life->token);
  life->end.TrySetResult(true);
  SendLifeEvent("GameClosed");
}

void PellionGame::SetPlayerObjectActive(bool value) {
  if (Engine::Transform* playerTransform = player->PlayerTransform()) playerTransform->gameObject().SetActive(value);
}

void PellionGame::CloseOpenDoors() {
  for (auto* interactable : Engine::Runtime::Current().FindObjectsOfType<Interaction::IInteractable>()) {
    auto* component = dynamic_cast<Engine::Component*>(interactable);
    auto* door = component ? component->GetComponent<Interaction::IOpenClose>() : nullptr;
    if (door && interactable->Enabled() && door->IsOpen()) door->SetClosed(true, false).Forget();
  }
}

std::string PellionGame::GameModeName() const {
  switch (settings->DifficultyMode()) {
    case Data::DifficultyMode::Ghost: return "Ghost";
    case Data::DifficultyMode::Easy: return "Easy";
    case Data::DifficultyMode::Medium: return "Medium";
    case Data::DifficultyMode::Hard: return "Hard";
  }
  return std::to_string(static_cast<int>(settings->DifficultyMode()));
}

void PellionGame::SendGameStart(const std::string& eventName) {
  analyticsService->CustomEvent(eventName, {{"GameMode", GameModeName()},
                                            {"WithTraps", false},
                                            {"Subtitles", settings->Subtitles()},
                                            {"SkipIntro", settings->SkipIntro()},
                                            {"Language", settings->Language()}});
}

void PellionGame::SendLifeEvent(const std::string& eventName) {
  analyticsService->CustomEvent(eventName, {{"GameMode", GameModeName()},
                                            {"Lifes", settings->CurrentGameLifes()},
                                            {"InterstitialAds", adsService->DisplayedInterstitialAmountLastGame()},
                                            {"RewardedAds", adsService->DisplayedRVAmountLastGame()},
                                            {"Plays", gameLoops}});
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
