#pragma once
// The keyboard-and-mouse scheme: key controls, the W, A, S, D keys and the mouse. While its
// controller view is shown the cursor is hidden and locked; hiding the view frees the cursor and
// shows it again, so menus after it have a pointer.
#include "input/controls/GameInputKeyboardView.h"
#include "input/schemes/ControlScheme.h"

namespace Orvalis::Game::Input {

class GameLookInputPC;
class GameMovementInputPC;

class GameInputControllerPC final : public ControlScheme<GameInputKeyboardView> {
 public:
  IGameMovementInputView* MovementInput() const override;
  IGameLookInputView* LookInput() const override;

  static void Reflect(Engine::TypeBuilder<GameInputControllerPC>& t);

 protected:
  void Awake() override;

 private:
  void OnShowControllerView();
  void OnHideControllerView();

  Engine::Ref<GameMovementInputPC> movementInput;
  Engine::Ref<GameLookInputPC> lookInput;
  Engine::Subscriptions cursorHandlers;
};

}  // namespace Orvalis::Game::Input
