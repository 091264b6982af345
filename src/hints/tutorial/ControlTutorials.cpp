/*
 * Plays the tutorial steps that each wait for one control to be used. They share one path: make a
 * wait through the base class, show the control, subscribe Done to its OnActionBegin, await the
 * answer, then drop the subscription and tidy the view. The answer is true when the player's input
 * came first and false when the base class ended the wait. The caller's token goes only to the
 * show and hide calls.
 */
#include "hints/tutorial/ControlTutorials.h"

#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "input/IGameLookInputView.h"
#include "input/IGameMovementInputView.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "screens/hud/IHudOverlayViews.h"

namespace Orvalis::Game::Tutorial {

void PlayerMovementControlTutorial::Inject(Engine::Resolver& resolver) {
  // The base resolves the player, which its Start uses to add the kill handler, so an override
  // that left this call out would leave Start with a null pointer.
  ControlsTutorial::Inject(resolver);
  gameInputControllerManager = &resolver.Resolve<Input::IGameInputControllerManager>();
}

Engine::Task<bool> PlayerMovementControlTutorial::PlayGameSequence(Engine::CancellationToken token) {
  // Made before the control is shown: a kill while ShowMovePlayerInput is still running then
  // completes this wait with false, and the await below returns at once instead of waiting for
  // input.
  Engine::TaskCompletionSource<bool> wait = NewWait();
  co_await gameInputControllerManager->ShowMovePlayerInput(token);
  Input::IGameMovementInputView& stick = *gameInputControllerManager->GameInputController()->MovementInput();
  stick.SetHighLight(true);
  Engine::Subscription used = stick.OnActionBegin.Add([this] { Done(); });
  const bool answer = co_await wait.Task();
  used = {};
  stick.SetHighLight(false);
  co_return answer;
}

void CameraControlTutorial::Inject(Engine::Resolver& resolver) {
  ControlsTutorial::Inject(resolver);
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  gameInputControllerManager = &resolver.Resolve<Input::IGameInputControllerManager>();
}

Engine::Task<bool> CameraControlTutorial::PlayGameSequence(Engine::CancellationToken token) {
  Engine::TaskCompletionSource<bool> wait = NewWait();
  auto* overlay = Views::ViewExtensions::GetFirstViewOfType<Views::ITouchScreenTutorialView>(canvasRoot->GameViews());
  if (overlay) co_await overlay->Show(token);
  co_await gameInputControllerManager->ShowMoveCameraInput(token);
  Input::IGameLookInputView& look = *gameInputControllerManager->GameInputController()->LookInput();
  Engine::Subscription used = look.OnActionBegin.Add([this] { Done(); });
  const bool answer = co_await wait.Task();
  // Dropped before the awaited hide, so touching the look control while the overlay goes away no
  // longer calls Done.
  used = {};
  if (overlay) co_await overlay->Hide(token);
  co_return answer;
}

void StandUpControlTutorial::Inject(Engine::Resolver& resolver) {
  ControlsTutorial::Inject(resolver);
  gameInputControllerManager = &resolver.Resolve<Input::IGameInputControllerManager>();
}

Engine::Task<bool> StandUpControlTutorial::PlayGameSequence(Engine::CancellationToken token) {
  Engine::TaskCompletionSource<bool> wait = NewWait();
  // The step's own button is used without a test, so the controller must have one; only the
  // opposite button further down may be absent.
  Input::IGameInputView& button = *gameInputControllerManager->GameInputController()->StandUpInputView();
  co_await button.Show(token);
  button.SetHighLight(true);
  Engine::Subscription used = button.OnActionBegin.Add([this] { Done(); });
  const bool answer = co_await wait.Task();
  used = {};
  // Switched off only after the wait. When this step follows the bend-down one, both buttons are
  // lit while it waits, and the older highlight goes out once the player stands up or the wait is
  // ended.
  if (Input::IGameInputView* other = gameInputControllerManager->GameInputController()->BendDownInputView())
    other->SetHighLight(false);
  co_return answer;
}

void BendDownControlTutorial::Inject(Engine::Resolver& resolver) {
  ControlsTutorial::Inject(resolver);
  gameInputControllerManager = &resolver.Resolve<Input::IGameInputControllerManager>();
}

Engine::Task<bool> BendDownControlTutorial::PlayGameSequence(Engine::CancellationToken token) {
  // Mirrors the stand-up step with the buttons exchanged; a change to the order of steps in one
  // belongs in the other as well.
  Engine::TaskCompletionSource<bool> wait = NewWait();
  Input::IGameInputView& button = *gameInputControllerManager->GameInputController()->BendDownInputView();
  co_await button.Show(token);
  button.SetHighLight(true);
  Engine::Subscription used = button.OnActionBegin.Add([this] { Done(); });
  const bool answer = co_await wait.Task();
  used = {};
  if (Input::IGameInputView* other = gameInputControllerManager->GameInputController()->StandUpInputView())
    other->SetHighLight(false);
  co_return answer;
}

BRASK_REGISTER_COMPONENT(PlayerMovementControlTutorial);
BRASK_REGISTER_COMPONENT(CameraControlTutorial);
BRASK_REGISTER_COMPONENT(StandUpControlTutorial);
BRASK_REGISTER_COMPONENT(BendDownControlTutorial);

}  // namespace Orvalis::Game::Tutorial
