#pragma once
// A starting situation placed in the level. Showing it achieves and fails its events, shows its
// own objects (on the "Default" layer unless they are on "NotCutscenes", made usable again when
// consumed) and only then hides its objects to disable, switches interactables on and off, fails
// more events and puts the level's items back. Hiding it hides its own objects and undoes nothing
// else. An empty list of own objects leaves the objects to disable as they are.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/puzzles/situations/IPuzzle.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Interaction {
class IInteractable;
}

namespace Orvalis::Game::Puzzles {

class ItemPositionRestorer;

class FirstPuzzle final : public Engine::Component, public IPuzzle {
 public:
  Engine::Transform* PlayerPuzzleTransform() const override { return playerPuzzleTransform.Get(); }
  bool BeginStandingUp() const override { return beginStandingUp; }
  bool PlayerIsVisible() const override { return beginVisible; }
  void ShowPuzzle() override;
  void HidePuzzle() override;
  void SetPuzzleShown() override { OnPuzzleShown.Raise(); }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<FirstPuzzle>& t);

 private:
  void ShowObjects();

  // Authored fields.
  Engine::Ref<Engine::Transform> playerPuzzleTransform;
  bool beginStandingUp = true;
  bool beginVisible = false;
  std::vector<Engine::Ref<Engine::GameObject>> objectsInPuzzle;
  std::vector<Engine::Ref<Engine::GameObject>> objectsToDisable;
  std::vector<Engine::Ref<Interaction::IInteractable>> interactablesToEnable;
  std::vector<Engine::Ref<Interaction::IInteractable>> interactablesToDisable;
  std::vector<std::string> checkableEventsToFail;
  Engine::Ref<ItemPositionRestorer> itemPositionRestorer;
  std::vector<std::string> checkableEventsToAchieveOnShowPuzzle;
  std::string checkableEventToFailOnShowPuzzle;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Puzzles
