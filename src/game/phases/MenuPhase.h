#pragma once
// The main menu between games: draws the next game's codes, loads the menu scene under the
// transition, plays the menu music and waits for the player's choice; on a start it covers the
// screen, unloads the menu scene and loads the game scene. Playing again from an end screen
// skips the menu: the next game's codes are drawn and the game scene loads under the transition,
// with the settings (the difficulty among them) of the game before.
#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Views {
class IMainMenu;
class ISceneTransitionView;
}  // namespace Orvalis::Views
namespace Orvalis::Game::Audio {
class IMusicController;
}
namespace Orvalis::Game::Interaction {
class IPasswordGenerator;
}

namespace Orvalis::Game {

class GameAnalytics;
class ISceneLoaderService;

class MenuPhase {
 public:
  struct Services {
    Data::ISettings& settings;
    ISceneLoaderService& sceneLoader;
    Views::ISceneTransitionView& sceneTransitionView;
    Views::IMainMenu& mainMenu;
    Audio::IMusicController& musicController;
    GameAnalytics& analytics;
  };

  MenuPhase(Services services, std::vector<Interaction::IPasswordGenerator*> passwordGenerators,
            std::string mainMenuSceneName, std::string gameSceneName);

  // True once the player starts a game, false when the menu closes the game.
  Engine::Task<bool> ShowMenu(Engine::CancellationToken token);
  Engine::Task<> EnterGame(Engine::CancellationToken token);
  Engine::Task<> EnterGameAgain(Engine::CancellationToken token);

 private:
  Services s;
  std::vector<Interaction::IPasswordGenerator*> passwordGenerators;
  std::string mainMenuSceneName;
  std::string gameSceneName;
};

}  // namespace Orvalis::Game
