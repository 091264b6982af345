#pragma once
// Stand-in of the demo level for the input side, which is not built yet: it has no control
// scheme, and every show and hide completes at once. The settings loader and the game reach it
// through the game installer like the real one.
#include <vector>

#include "input/IGameInputControllerManager.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace brask::demo {

class DemoInputControllerManager final : public Engine::Component,
                                         public Orvalis::Game::Input::IGameInputControllerManager {
 public:
  using Task = Engine::Task<>;
  using Token = Engine::CancellationToken;

  const std::vector<Orvalis::Views::View*>& GameInputViews() const override { return views; }
  Orvalis::Game::Input::IGameInputController* GameInputController() const override { return nullptr; }
  const std::vector<Orvalis::Game::Input::InputAction*>& InputActions() const override { return actions; }
  Task ShowMoveCameraInput(Token) override { return Done(); }
  Task ShowMovePlayerInput(Token) override { return Done(); }
  Task ShowControlsView(bool, Token) override { return Done(); }
  Task HideControlsView(Token) override { return Done(); }
  Task ShowMovementControlsView(bool, Token) override { return Done(); }
  Task HideMovementControlsView(Token) override { return Done(); }
  Task ShowInteractionControlsView(Token) override { return Done(); }
  Task HideInteractionControlsView(Token) override { return Done(); }
  Task ShowItemInfoView(std::string, Token) override { return Done(); }
  Task HideItemInfoView(Token) override { return Done(); }
  Task Show(Token) override { return Done(); }
  Task Hide(Token) override { return Done(); }
  Task ShowInput(Token) override { return Done(); }
  Task HideInput(Token) override { return Done(); }
  void ForceHide() override {}
  Task ChangeControls() override { return Done(); }
  Task ChangeControls(std::int32_t) override { return Done(); }

  static void Reflect(Engine::TypeBuilder<DemoInputControllerManager>&) {}

 private:
  static Task Done() { return Task::CompletedTask(); }
  std::vector<Orvalis::Views::View*> views;
  std::vector<Orvalis::Game::Input::InputAction*> actions;
};

}  // namespace brask::demo
