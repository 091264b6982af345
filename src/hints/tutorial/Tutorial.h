#pragma once
// Runs a list of tutorial steps as one tutorial: the player takes the chosen posture, the movement
// controls hide, chosen interactables and selectables go out of use and chosen objects appear,
// chosen events fail; the steps play in order (skipped while the player is not alive); then the
// run waits for its end event or the end of the game (true, with the end message and sound) or a
// kill or QuitTutorial (false, stopping after the step in progress). An end event achieved before
// the run listens is not counted. The level is given back however the run ends. An empty list of
// steps plays none and waits for the end as usual. The caller's token never ends the wait.
#include <string>
#include <vector>

#include "flow/game/IGame.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game {
class IGameRestarter;
class ILocalizationService;
}  // namespace Orvalis::Game
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Game::Interaction {
class IInteractable;
class ISelectable;
class Interactable;
class Selectable;
}  // namespace Orvalis::Game::Interaction
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Views {
class ICanvasRoot;
}

namespace Orvalis::Game::Tutorial {

class ControlsTutorial;

class Tutorial final : public Engine::Component, public IGame {
 public:
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;
  // Cancels the run under way; does nothing between runs.
  void QuitTutorial();

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<Tutorial>& t);

 private:
  void SetInUse(bool inUse);

  // Authored fields.
  bool playerBeginStandUp = false;
  std::vector<Engine::Ref<ControlsTutorial>> miniTutorials;
  std::vector<Engine::Ref<Interaction::Interactable>> interactablesToDisable;
  std::vector<Engine::Ref<Interaction::Selectable>> selectablesToDisable;
  std::vector<Engine::Ref<Engine::GameObject>> objectsToActive;
  std::vector<std::string> eventsToFailOnBeginTutorial;
  std::string startTutorialMessage;
  std::string endTutorialMessage;
  std::string eventToEndTutorial;
  std::string endTutorialSound;

  // Rebuilt at every run.
  std::vector<Interaction::IInteractable*> interactables;
  std::vector<Interaction::ISelectable*> selectables;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                                     // injected
  ILocalizationService* localizationService = nullptr;                         // injected
  Audio::IAudioProvider* audioProvider = nullptr;                               // injected
  IGameRestarter* gameRestarter = nullptr;                                      // injected
  Player::IPlayer* player = nullptr;                                            // injected
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;     // injected
  Engine::Event<> cancelTutorialEvent;
};

}  // namespace Orvalis::Game::Tutorial
