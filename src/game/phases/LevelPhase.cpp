/*
 * Runs one game as a series of lives and reports how it ended. StartGame prepares the services and
 * the scene once; Play then repeats PlayLife, moving to the next puzzle after each death that
 * leaves lives over. Within a life, three event handlers compete to end it through a shared Life
 * record, and PlayLife sleeps until one succeeds. The handlers pass their outcome on through the
 * stored life count and the flags levelPlaying and gameCompleted, which PlayLife and Play read
 * afterwards, so these must be set before the life is reported as ended.
 */
#include "game/phases/LevelPhase.h"

#include <stdexcept>
#include <string>

#include "ai/doors/IEnemyDoorTrigger.h"
#include "ai/zones/IZonesDataProvider.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/ISettings.h"
#include "core/services/IAudioProvider.h"
#include "core/services/ICutsceneManager.h"
#include "core/services/IGameRestarter.h"
#include "core/services/IGetMixer.h"
#include "core/services/ILocalizationService.h"
#include "core/services/INoiseManager.h"
#include "core/services/ISceneTransitionView.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "flow/audio/IAudioZonesController.h"
#include "flow/progress/IGameProgressService.h"
#include "game/EnemiesStarter.h"
#include "game/phases/GameAnalytics.h"
#include "game/phases/PhaseSupport.h"
#include "input/IPlayerInputController.h"
#include "interaction/IInteractable.h"
#include "interaction/IOpenClose.h"
#include "interaction/items/IItemsFacade.h"
#include "platform/async/FrameScheduler.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/ui/widgets/Image.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/camera/IPlayerCameraMovement.h"
#include "player/chase/IPlayerChaseDetector.h"
#include "player/hands/IItemsInteractorPreview.h"
#include "player/hands/IItemsSelector.h"
#include "player/hands/IPlayerTrapMaker.h"
#include "player/movement/IPlayerMovement.h"
#include "screens/IPauseUIView.h"
#include "screens/ILifeProgressView.h"
#include "screens/widgets/IIntWidget.h"
#include "world/cutscenes/ICutscene.h"
#include "world/puzzles/IFirstPuzzleManager.h"
#include "world/zones/ITeleportZonesController.h"

namespace Orvalis::Game {

namespace {

constexpr const char* GameCompletedEvent = "GameCompleted";
constexpr const char* ReverbParameter = "SFXReverbVolume";

// Does nothing when the audio provider has no mixer to offer.
void SetReverb(Audio::IAudioProvider& audio, float decibels) {
  auto mixer = audio.GetSfxMixer();
  if (Engine::AudioMixer* result = mixer ? mixer->mixerResult() : nullptr) result->SetFloat(ReverbParameter, decibels);
}

}  // namespace

// Shared by the life and its three handlers; only the first end counts.
struct LevelPhase::Life {
  // Kept here for BackToMainMenu, which covers the screen under the life's own token.
  Engine::CancellationToken token;
  // PlayLife waits for this to complete and does not look at the value.
  Engine::TaskCompletionSource<bool> end;
  // Leaves None once, set by whichever handler comes first; the others see it and return.
  LifeEnd how = LifeEnd::None;
  Engine::Subscription death;
  Engine::Subscription completion;
  Engine::Subscription backToMenu;
};

LevelPhase::LevelPhase(Services services, Engine::Ref<Audio::IAudioZonesController> audioZonesController)
    : s(services), audioZonesController(std::move(audioZonesController)) {}

Engine::Task<GameEnd> LevelPhase::Play(Engine::CancellationToken token) {
  // Both flags are set afresh so that a second Play on this object does not start from the
  // previous game's outcome.
  levelPlaying = true;
  gameCompleted = false;
  co_await StartGame(token);

  while (levelPlaying) {
    // Each life has its own source linked to the caller's token, so cancelling the game also
    // cancels the life in progress.
    cancellationTokenSourceLevel = Engine::CancellationTokenSource::CreateLinkedTokenSource(token);
    co_await PlayLife(cancellationTokenSourceLevel.Token());
    // With 3 lives, a first death leaves 2 and the loop goes on to the next puzzle; a third leaves
    // 0 and ends it. Leaving the game has already cleared levelPlaying, so neither branch runs.
    if (s.settings.CurrentGameLifes() < 1 || gameCompleted) {
      levelPlaying = false;
    } else if (levelPlaying) {
      firstPuzzleManager->ShowNextPuzzle();
      co_await SpawnAtCurrentPuzzle(token);
      // The player object stays off between lives; PlayLife switches it on again.
      SetPlayerObjectActive(s.player, false);
    }
  }

  if (s.settings.CurrentGameLifes() < 1) co_return GameEnd::Lost;
  if (gameCompleted) co_return GameEnd::Completed;
  // Lives remain and the game was not completed, so the player went back to the menu.
  co_return GameEnd::Left;
}

Engine::Task<> LevelPhase::StartGame(Engine::CancellationToken token) {
  s.settings.SetIsPlaying(true);
  if (Engine::Transform* playerTransform = s.player.PlayerTransform())
    if (auto* trapMaker = playerTransform->gameObject().GetComponentInChildren<Player::IPlayerTrapMaker>(true))
      trapMaker->OnStartGame(1, s.settings.StartTraps());
  s.settings.UpdateTransparency();
  s.analytics.GameStart("StartGame");
  auto& runtime = Engine::Runtime::Current();
  // This manager and the enemies starter below are looked up again for each game. A missing one
  // throws here, which lets the later methods use both pointers without a check.
  firstPuzzleManager = runtime.FindObjectOfType<Environment::IFirstPuzzleManager>(true);
  if (!firstPuzzleManager) {
    Engine::Debug::LogError("PellionGame: the game scene has no first-puzzle manager");
    throw std::runtime_error("PellionGame: the game scene has no first-puzzle manager");
  }
  // Hard gives a single life whatever GameLifes says, so the first death brings the count to 0 and
  // Play returns Lost.
  s.settings.SetCurrentGameLifes(s.settings.DifficultyMode() == Data::DifficultyMode::Hard ? 1
                                                                                           : s.settings.GameLifes());
  s.gameRestarter.StartGame();
  s.zonesDataProvider.OnStartGame();
  if (auto* zones = audioZonesController.Get()) zones->OnStartGame(s.player.ZoneDetector());
  // The game scene's teleports need the player's zone detector before the player can enter a zone.
  if (auto* teleports = runtime.FindObjectOfType<Environment::ITeleportZonesController>()) {
    teleports->Init(&s.sceneTransitionView, &s.player, &s.gameProgressService);
    teleports->OnStartGame(s.player.ZoneDetector());
  }
  enemiesStarter = runtime.FindObjectOfType<EnemiesStarter>(true);
  if (!enemiesStarter) {
    Engine::Debug::LogError("PellionGame: the game scene has no enemies starter");
    throw std::runtime_error("PellionGame: the game scene has no enemies starter");
  }
  s.itemsFacade.OnStartGame();
  Engine::RenderSettings::SetFog(s.settings.Darker());

  if (!s.settings.SkipIntro()) co_await PlayIntroduction(token);
  if (!s.settings.Tutorial())
    s.sceneTransitionView.ShowTitle(s.localizationService.GetLocalizedText("start_ui_text_objective1"), "", token)
        .Forget();

  auto& pauseView = RequiredView(
      Views::ViewExtensions::GetFirstViewOfType<Views::IPauseUIView>(s.canvasRoot.GameViews()), "pause view");
  if (auto* widget = pauseView.ControlsHintsWidget()) {
    widget->SetInt(s.settings.ControlHints() ? 1 : 0);
    widget->UpdateValue();
  }

  // The puzzle must be chosen before the spawn, which asks the manager for the current puzzle's
  // place and pose.
  firstPuzzleManager->ShowTutorialPuzzle();
  co_await SpawnAtCurrentPuzzle(token);
  SetPlayerObjectActive(s.player, true);
  s.gameProgressService.InitializeGame(token);
  s.gameRestarter.StartLevel();
}

Engine::Task<> LevelPhase::PlayIntroduction(Engine::CancellationToken token) {
  Cutscenes::ICutscene* introduction = nullptr;
  for (auto* cutscene : s.cutsceneManager.Cutscenes())
    if (cutscene && cutscene->CutSceneName() == "Introduction") {
      introduction = cutscene;
      break;
    }
  if (!introduction) {
    Engine::Debug::LogError("PellionGame: no cutscene named Introduction");
    throw std::runtime_error("PellionGame: no cutscene named Introduction");
  }
  if (Engine::Transform* object = introduction->Transform()) object->gameObject().SetActive(true);
  // At -80 dB the reverb is practically inaudible during the introduction; the last line of this
  // method brings it back to 0 dB.
  SetReverb(s.audioProvider, -80.0f);
  co_await s.timeAdapter.Delay(100);
  // Held rather than awaited at once, so that the screen starts to uncover before this method
  // waits for the cutscene.
  Engine::Task<> playing = s.cutsceneManager.PlayCutscene("Introduction", 2.0f, true, true, token);
  s.sceneTransitionView.Hide(0.5f, token).Forget();
  co_await playing;
  // If LeftTime gives 4 s, the cover takes 3 s and the delay 0.75 s, so the cutscene is stopped
  // under a covered screen about 0.25 s before its end.
  const float cover = introduction->LeftTime() - 1.0f;
  co_await s.sceneTransitionView.Show(cover, token);
  co_await s.timeAdapter.Delay(750);
  s.cutsceneManager.StopCutscene("Introduction");
  SetReverb(s.audioProvider, 0.0f);
}

// Used for the first spawn and for each respawn; the caller must already have moved the manager to
// the puzzle wanted.
Engine::Task<> LevelPhase::SpawnAtCurrentPuzzle(Engine::CancellationToken token) {
  Engine::Transform* place = firstPuzzleManager->PlayerPuzzleTransform();
  const bool standing = firstPuzzleManager->PuzzlePlayerBeginStandingUp();
  const bool visible = firstPuzzleManager->PlayerIsVisible();
  co_await s.playerInputController.SpawnPlayer(place, standing, visible, token);
}

// Sets up the enemies, camera, sound and input, gives the player control, waits for the life to
// end, then covers the screen and puts the world back for the next life or for the ending.
Engine::Task<> LevelPhase::PlayLife(Engine::CancellationToken token) {
  // Shared because the handlers hold it too, and BackToMainMenu may still be running after the
  // wait below has ended.
  auto life = std::make_shared<Life>();
  life->token = token;
  SetPlayerObjectActive(s.player, true);
  // Subscribed before the enemies start, so a death during the setup is not lost; the wait further
  // down then finds the life already ended.
  life->death = enemiesStarter->OnPlayerIsDead.Add([this, life] { OnPlayerDead(life); });
  co_await enemiesStarter->StartEnemies(token);
  for (auto* trigger : Engine::Runtime::Current().FindObjectsOfType<IA::IEnemyDoorTrigger>()) trigger->Init();
  s.itemsInteractorPreview.Begin();
  if (auto* camera = s.player.PlayerCamera()) {
    const glm::vec3 rotation = camera->GetCameraRotation();
    // The axes are swapped: a camera rotation of x 10, y 90 becomes the desired rotation (90, 10),
    // so the camera movement starts from the present view.
    if (auto* movement = camera->CameraMovement()) movement->SetDesiredRotation(glm::vec2(rotation.y, rotation.x));
    camera->StartCamera();
  }
  s.audioProvider.SetNormalPostEffects();
  s.chaseAudioBehaviour.Initialize(enemiesStarter->Enemies(), token);
  co_await s.playerInputController.InitPlayerInput(token);
  s.canvasRoot.HideCenterPoint();
  co_await s.timeAdapter.Delay(500);
  firstPuzzleManager->SetCurrentPuzzleShown();
  // A cutscene still playing gets a short pause and a 0.5 s fade, otherwise the fade takes 1.25 s.
  // Neither is awaited, so the player gets control while the screen uncovers.
  if (s.cutsceneManager.IsPlaying()) {
    UncoverAfterCutscene(token).Forget();
  } else {
    s.sceneTransitionView.Hide(1.25f, token).Forget();
  }
  s.player.SetCanMove(true);
  s.player.SetCanLook(true);
  if (Engine::Image* huds = s.canvasRoot.HudsImage()) huds->gameObject().SetActive(true);
  if (auto* selector = s.player.ItemsSelector()) selector->Begin();
  s.canvasRoot.ShowCenterPoint();
  s.gameProgressService.OnStartNewDay();
  // Leaving and completing are listened for only from here, once the player has control, unlike
  // death.
  life->backToMenu = s.playerInputController.OnBackToMainMenu.Add([this, life] { BackToMainMenu(life).Forget(); });
  life->completion = s.checkableEventsProvider.GetCheckableEvent(GameCompletedEvent)->OnAchieve.Add(
      [this, life] { OnGameCompleted(life); });

  co_await life->end.Task();

  // Dropped before the awaits below so that a late event does not reach a life that is being
  // closed. It also breaks the circle in which the life holds the subscriptions and their handlers
  // hold the life.
  life->completion.Reset();
  life->backToMenu.Reset();
  life->death.Reset();
  s.canvasRoot.HideCenterPoint();
  co_await s.playerInputController.StopPlayerInput(token);
  // Read once, after OnPlayerDead has lowered it. Lives left bring the message and the progress
  // view, the last death only a cover, and a completed or abandoned game an immediate one.
  const std::int32_t livesLeft = s.settings.CurrentGameLifes();
  if (levelPlaying && livesLeft > 0) {
    std::string message = s.localizationService.GetLocalizedText("ingame_msg_died_info");
    const std::string count = std::to_string(livesLeft);
    // The search resumes after the inserted digits: with 2 lives, "{0} left, {0}" becomes "2 left,
    // 2". A text without the mark is shown unchanged.
    for (auto at = message.find("{0}"); at != std::string::npos; at = message.find("{0}", at + count.size()))
      message.replace(at, 3, count);
    co_await s.sceneTransitionView.Show(3.0f, token);
    s.sceneTransitionView.ShowTitle(message, "", token).Forget();
    Views::ILifeProgressView* progress = s.sceneTransitionView.LifeProgressView();
    if (progress) co_await progress->ShowLifeProgress(token);
    co_await s.timeAdapter.Delay(4000, token);
    if (progress) co_await progress->Hide(token);
  } else if (levelPlaying) {
    co_await s.sceneTransitionView.Show(2.0f, token);
  } else {
    s.sceneTransitionView.Show(0.0f, token).Forget();
  }
  // The exact opposite of the first branch above: sound is stopped and noise silenced when the
  // game is over, not between two lives.
  if (livesLeft < 1 || !levelPlaying) {
    s.audioProvider.StopAll();
    s.audioProvider.SetNormalPostEffects();
    s.noiseManager.SetToSilence();
  }
  // Doors, enemies and player are put back only after the cover has been requested, so that the
  // player does not watch it happen.
  CloseOpenDoors();
  enemiesStarter->StopEnemies();
  s.itemsInteractorPreview.Stop();
  s.player.Reset();
}

Engine::Task<> LevelPhase::UncoverAfterCutscene(Engine::CancellationToken token) {
  co_await Engine::RealtimeDelayMs(200);
  co_await s.sceneTransitionView.Hide(0.5f, token);
}

// The order matters: the lives are lowered before the analytics event, which reports them, and the
// end is set last so that PlayLife finds the new count when it resumes.
void LevelPhase::OnPlayerDead(const std::shared_ptr<Life>& life) {
  life->death.Reset();
  if (life->how != LifeEnd::None) return;
  life->how = LifeEnd::Death;
  s.settings.SetCurrentGameLifes(s.settings.CurrentGameLifes() - 1);
  s.chaseAudioBehaviour.StopChase();
  s.analytics.LifeEnd("PlayerDead");
  life->end.TrySetResult(true);
}

void LevelPhase::OnGameCompleted(const std::shared_ptr<Life>& life) {
  if (life->how != LifeEnd::None) return;
  life->how = LifeEnd::Completed;
  // PlayLife reads levelPlaying to choose its closing cover, and Play reads gameCompleted to tell
  // a completed game from an abandoned one.
  levelPlaying = false;
  gameCompleted = true;
  if (auto* movement = s.player.PlayerMovement()) movement->SetCanMove(false);
  s.analytics.LifeEnd("GameCompleted");
  life->end.TrySetResult(true);
}

// Takes the pointer by value so that the coroutine keeps the life alive across its await.
Engine::Task<> LevelPhase::BackToMainMenu(std::shared_ptr<Life> life) {
  if (life->how != LifeEnd::None) co_return;
  // Claimed before the one-second cover, so a death during the fade neither costs a life nor ends
  // this one a second time.
  life->how = LifeEnd::Left;
  levelPlaying = false;
  if (auto* movement = s.player.PlayerMovement()) movement->SetCanMove(false);
  if (auto* camera = s.player.PlayerCamera()) camera->SetCanLook(false);
  // The life is ended only after this cover, which hides the clean-up in PlayLife.
  co_await s.sceneTransitionView.Show(1.0f, life->token);
  life->end.TrySetResult(true);
  s.analytics.LifeEnd("GameClosed");
}

void LevelPhase::CloseOpenDoors() {
  for (auto* interactable : Engine::Runtime::Current().FindObjectsOfType<Interaction::IInteractable>()) {
    // The interface gives no access to sibling components, so the object is reached through a cast
    // to Component; interactables without an IOpenClose beside them are passed over.
    auto* component = dynamic_cast<Engine::Component*>(interactable);
    auto* door = component ? component->GetComponent<Interaction::IOpenClose>() : nullptr;
    // Not awaited, so one door's closing does not hold up the next.
    if (door && interactable->Enabled() && door->IsOpen()) door->SetClosed(true, false).Forget();
  }
}

}  // namespace Orvalis::Game
