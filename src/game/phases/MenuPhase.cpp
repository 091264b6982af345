/*
 * Coroutines that move the game between the menu scene and the game scene, each step awaiting the
 * one it depends on. ShowMenu prepares a new game and returns the player's choice; EnterGame then
 * relies on that preparation, while EnterGameAgain repeats it because it bypasses ShowMenu.
 * Neither entering method hides the transition again, so the screen is still covered when they
 * complete.
 */
#include "game/phases/MenuPhase.h"

#include "core/data/ISettings.h"
#include "core/services/ISceneTransitionView.h"
#include "flow/audio/IMusicController.h"
#include "flow/scenes/ISceneLoaderService.h"
#include "game/phases/GameAnalytics.h"
#include "interaction/codes/IPasswordGenerator.h"
#include "screens/IMainMenu.h"

namespace Orvalis::Game {

// Generators are held as plain pointers and services as references, so both must outlive this
// object.
MenuPhase::MenuPhase(Services services, std::vector<Interaction::IPasswordGenerator*> passwordGenerators,
                     std::string mainMenuSceneName, std::string gameSceneName)
    : s(services),
      passwordGenerators(std::move(passwordGenerators)),
      mainMenuSceneName(std::move(mainMenuSceneName)),
      gameSceneName(std::move(gameSceneName)) {}

Engine::Task<bool> MenuPhase::ShowMenu(Engine::CancellationToken token) {
  s.settings.SetIsPlaying(false);
  for (auto* generator : passwordGenerators) generator->GeneratePassword();
  // Not awaited: the menu scene starts loading while the transition is still appearing, unlike in
  // EnterGame.
  s.sceneTransitionView.Show(token).Forget();
  s.settings.SetStartTraps(1);
  co_await s.sceneLoader.LoadAditiveScene(mainMenuSceneName);
  s.sceneTransitionView.Hide(token).Forget();
  co_await s.mainMenu.Show(0.5f, token);
  s.musicController.StartPlaylist("Menu");
  s.musicController.FadeCurrentMusic(1.0f, 2.0f);
  const bool start = co_await s.mainMenu.StartGame(token);
  s.musicController.FadeCurrentMusic(0.0f, 0.75f);
  co_return start;
}

Engine::Task<> MenuPhase::EnterGameAgain(Engine::CancellationToken token) {
  s.settings.SetIsPlaying(false);
  for (auto* generator : passwordGenerators) generator->GeneratePassword();
  s.settings.SetStartTraps(1);
  s.analytics.GameStart("ClickPlayAgain");
  co_await s.sceneTransitionView.Show(token);
  co_await s.sceneLoader.LoadAditiveScene(gameSceneName);
}

Engine::Task<> MenuPhase::EnterGame(Engine::CancellationToken token) {
  s.analytics.GameStart("ClickStartGame");
  // Awaited, so the menu scene is unloaded only after the transition's show has completed.
  co_await s.sceneTransitionView.Show(token);
  co_await s.sceneLoader.UnloadScene(mainMenuSceneName);
  co_await s.sceneLoader.LoadAditiveScene(gameSceneName);
}

}  // namespace Orvalis::Game
