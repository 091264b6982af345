#pragma once
// The end of a game, by how it ended: completed (the credits, then the completion view until
// the player goes back or plays again), lost (the game-over cutscene of the current character
// and the game-over view, for 9 s or until the player presses one of its buttons) or left (the
// screen covered); in each the game restarter hears the end once. Play answers whether the
// player chose to play again.
#include "game/phases/LevelPhase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Ref.h"

namespace Engine {
class Component;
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
}
namespace Orvalis::Game::Cutscenes {
class ICutsceneManager;
}

namespace Orvalis::Game {

class GameAnalytics;
class IGameRestarter;

class EndingPhase {
 public:
  struct Services {
    Player::IPlayer& player;
    Views::ICanvasRoot& canvasRoot;
    Views::ISceneTransitionView& sceneTransitionView;
    Data::ISettings& settings;
    IGameRestarter& gameRestarter;
    Cutscenes::ICutsceneManager& cutsceneManager;
    Utils::ITimeAdapter& timeAdapter;
    GameAnalytics& analytics;
  };

  // `gameOverCutscenesProvider`: a component implementing ICutsceneFromPlayerSwaperProvider, or none.
  EndingPhase(Services services, Engine::Ref<Engine::Component> gameOverCutscenesProvider);

  Engine::Task<bool> Play(GameEnd end, Engine::CancellationToken token);

 private:
  Engine::Task<bool> CompleteGame(Engine::CancellationToken token);
  Engine::Task<> LeaveGame(Engine::CancellationToken token);
  Engine::Task<bool> LoseGame(Engine::CancellationToken token);

  Services s;
  Engine::Ref<Engine::Component> gameOverCutscenesProvider;
};

}  // namespace Orvalis::Game
