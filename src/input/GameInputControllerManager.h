#pragma once
// The input side's shared service. It collects the schemes from gameInputControllersObjects when
// it starts and makes the second current; it shows and hides groups of the current scheme's
// controls, re-binds every input action to the current scheme after ShowControlsView and after a
// scheme change, and carries the drop, shoot and posture controls' visibility over a change.
// Controls a scheme lacks are skipped. The token of the last ShowControlsView (the default one
// before) drives ForceHide and scheme changes.
#include <vector>

#include "input/IGameInputControllerManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Input {

class GameInputControllerManager final : public Engine::Component, public IGameInputControllerManager {
 public:
  const std::vector<Views::View*>& GameInputViews() const override;
  IGameInputController* GameInputController() const override { return currentGameInputController; }
  const std::vector<InputAction*>& InputActions() const override;
  Engine::Task<> ShowMoveCameraInput(Engine::CancellationToken token) override;
  Engine::Task<> ShowMovePlayerInput(Engine::CancellationToken token) override;
  Engine::Task<> ShowControlsView(bool standingUp, Engine::CancellationToken token) override;
  Engine::Task<> HideControlsView(Engine::CancellationToken token) override;
  Engine::Task<> ShowMovementControlsView(bool standingUp, Engine::CancellationToken token) override;
  Engine::Task<> HideMovementControlsView(Engine::CancellationToken token) override;
  Engine::Task<> ShowInteractionControlsView(Engine::CancellationToken token) override;
  Engine::Task<> HideInteractionControlsView(Engine::CancellationToken token) override;
  Engine::Task<> ShowItemInfoView(std::string itemName, Engine::CancellationToken token) override;
  Engine::Task<> HideItemInfoView(Engine::CancellationToken token) override;
  Engine::Task<> Show(Engine::CancellationToken token) override;
  Engine::Task<> Hide(Engine::CancellationToken token) override;
  Engine::Task<> ShowInput(Engine::CancellationToken token) override { return Show(token); }
  Engine::Task<> HideInput(Engine::CancellationToken token) override;
  void ForceHide() override;
  Engine::Task<> ChangeControls() override;
  Engine::Task<> ChangeControls(std::int32_t nControls) override;

  const std::vector<IGameInputController*>& GameInputControllers() const { return gameInputControllers; }
  static void Reflect(Engine::TypeBuilder<GameInputControllerManager>& t);

 protected:
  void Start() override;

 private:
  void SubscribeEvents();

  Engine::Ref<Views::View> canvasView;
  std::vector<Engine::Ref<InputAction>> inputActions;
  std::vector<Engine::Ref<Views::View>> gameInputViews;
  std::vector<Engine::Ref<Engine::GameObject>> gameInputControllersObjects;
  std::vector<IGameInputController*> gameInputControllers;
  IGameInputController* currentGameInputController = nullptr;
  Engine::CancellationToken cancellationToken;

  mutable std::vector<Views::View*> viewList;
  mutable std::vector<InputAction*> actionList;
};

// Changes the scheme on every frame the F1 key goes down; sits on the manager's object.
class GameInputControllerSwitcher final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GameInputControllerSwitcher>&) {}

 protected:
  void Start() override;
  void Update() override;

 private:
  IGameInputControllerManager* gameInputControllerManager = nullptr;
};

}  // namespace Orvalis::Game::Input
