#pragma once
// Plays a cutscene when the situation on its object is shown, on the application token and
// awaited by nobody: the cutscene plays until `fadeTime` before its end (keeping its object
// active and giving the game back), the transition then covers the time the cutscene has left
// plus 0.1 s (0.1 s with `fadeTime` 0), and the cutscene is stopped while the transition starts
// hiding over 0.5 s. A cutscene the manager does not list is only reported by the manager.
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Cutscenes {
class ICutsceneManager;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Views {
class ISceneTransitionView;
}

namespace Orvalis::Game::Puzzles {

class IPuzzle;

class PlayCutsceneOnPuzzleShown final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayCutsceneOnPuzzleShown>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Task<> PlayCutscene(Engine::CancellationToken token);

  // Authored fields.
  std::string cutsceneName;
  float fadeTime = 1.0f;

  IPuzzle* puzzle = nullptr;  // on the same object, taken at start
  Engine::Subscription onPuzzleShown;
  Cutscenes::ICutsceneManager* cutsceneManager = nullptr;  // injected
  Views::ISceneTransitionView* transitionView = nullptr;   // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Puzzles
