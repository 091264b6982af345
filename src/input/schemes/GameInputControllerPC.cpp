/*
 * Ties the mouse cursor to the controller view's show and hide events, and reflects the shared
 * controls plus this scheme's own movement and look inputs. Awake makes the connection once, and
 * the handlers then follow each show and hide.
 */
#include "input/schemes/GameInputControllerPC.h"

#include "input/IGameLookInputView.h"
#include "input/IGameMovementInputView.h"
#include "input/controls/GameLookInputPC.h"
#include "input/controls/GameMovementInputPC.h"
#include "platform/input/InputDevices.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "screens/IItemInfoView.h"

namespace Orvalis::Game::Input {

void GameInputControllerPC::Awake() {
  View::Awake();
  // Without a controller view nothing is connected, and the scheme leaves the cursor alone.
  if (Views::View* view = controllerView.Get()) {
    cursorHandlers += view->OnShow.Add([this] { OnShowControllerView(); });
    cursorHandlers += view->OnHide.Add([this] { OnHideControllerView(); });
  }
}

void GameInputControllerPC::OnShowControllerView() {
  Engine::Cursor::SetVisible(false);
  Engine::Cursor::SetLockState(Engine::CursorLockMode::Locked);
}

void GameInputControllerPC::OnHideControllerView() {
  Engine::Cursor::SetLockState(Engine::CursorLockMode::None);
  // Menus shown after the scheme need a pointer to be seen.
  Engine::Cursor::SetVisible(true);
}

// Defined here because the header only forward-declares the two input classes, and turning their
// pointers into interface pointers needs the full types.
IGameMovementInputView* GameInputControllerPC::MovementInput() const { return movementInput.Get(); }
IGameLookInputView* GameInputControllerPC::LookInput() const { return lookInput.Get(); }

void GameInputControllerPC::Reflect(Engine::TypeBuilder<GameInputControllerPC>& t) {
  ReflectViews(t);
  t.Field("movementInput", &GameInputControllerPC::movementInput).Field("lookInput", &GameInputControllerPC::lookInput);
  ReflectControls(t, "rewardedVideoAdView");
}

BRASK_REGISTER_COMPONENT(GameInputControllerPC);

}  // namespace Orvalis::Game::Input
