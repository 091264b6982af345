#pragma once
// A game in the loaded game scene: starts the game-wide services, plays the introduction, places
// the player at the first starting situation and plays lives until the game is completed, lost
// (no lives left) or left through the pause screen, and answers which.
//
// The first end of a life decides how it ended: a later one (a death while the leaving transition
// covers the screen, a death in the frame the game was completed) changes neither lives nor flags.
#include <memory>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Views {
class ICanvasRoot;
class ISceneTransitionView;
}  // namespace Orvalis::Views
namespace Orvalis::Utils {
class ITimeAdapter;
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
}
namespace Orvalis::Game::Environment {
class IFirstPuzzleManager;
}

namespace Orvalis::Game {

class EnemiesStarter;
class GameAnalytics;
class IGameRestarter;
class IGameProgressService;
class ILocalizationService;

enum class GameEnd { Lost, Completed, Left };

class LevelPhase {
 public:
  struct Services {
    Player::IPlayer& player;
    Views::ICanvasRoot& canvasRoot;
    Audio::IAudioProvider& audioProvider;
    Views::ISceneTransitionView& sceneTransitionView;
    Scene::Spawn::IItemsFacade& itemsFacade;
    Player::IPlayerChaseDetector& chaseAudioBehaviour;
    IA::IZonesDataProvider& zonesDataProvider;
    ILocalizationService& localizationService;
    Audio::INoiseManager& noiseManager;
    CheckableEvents::ICheckableEventsProvider& checkableEventsProvider;
    Data::ISettings& settings;
    IGameRestarter& gameRestarter;
    IGameProgressService& gameProgressService;
    Cutscenes::ICutsceneManager& cutsceneManager;
    Utils::ITimeAdapter& timeAdapter;
    Player::IItemsInteractorPreview& itemsInteractorPreview;
    Input::IPlayerInputController& playerInputController;
    GameAnalytics& analytics;
  };

  // The audio zones controller is found once per run and may be absent or gone with its scene.
  LevelPhase(Services services, Engine::Ref<Audio::IAudioZonesController> audioZonesController);

  Engine::Task<GameEnd> Play(Engine::CancellationToken token);
  // One life, on a token linked to the game's.
  Engine::Task<> PlayLife(Engine::CancellationToken token);

 private:
  struct Life;
  enum class LifeEnd { None, Death, Completed, Left };

  Engine::Task<> StartGame(Engine::CancellationToken token);
  Engine::Task<> PlayIntroduction(Engine::CancellationToken token);
  Engine::Task<> SpawnAtCurrentPuzzle(Engine::CancellationToken token);
  Engine::Task<> UncoverAfterCutscene(Engine::CancellationToken token);
  Engine::Task<> BackToMainMenu(std::shared_ptr<Life> life);
  void OnPlayerDead(const std::shared_ptr<Life>& life);
  void OnGameCompleted(const std::shared_ptr<Life>& life);
  void CloseOpenDoors();

  Services s;
  Engine::Ref<Audio::IAudioZonesController> audioZonesController;
  // Found in the game scene at the start of each game; null once the scene is gone.
  Engine::Ref<Environment::IFirstPuzzleManager> firstPuzzleManager;
  Engine::Ref<EnemiesStarter> enemiesStarter;

  bool levelPlaying = true;
  bool gameCompleted = false;
  Engine::CancellationTokenSource cancellationTokenSourceLevel;
};

}  // namespace Orvalis::Game
