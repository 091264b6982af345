/*
 * Keeps a list of control schemes with one of them current, and turns requests to show or hide
 * controls into tasks on that scheme's views. Start builds the list and picks the current scheme,
 * which the other methods read; while it is null they skip the scheme's part. Group methods
 * collect one task per existing control and await them together. ChangeControls replaces the
 * current scheme and hands it to the input actions through SubscribeEvents.
 * GameInputControllerSwitcher reaches all this through the manager interface on its own object.
 */
#include "input/GameInputControllerManager.h"

#include <fmt/format.h>

#include "core/views/View.h"
#include "input/IGameInputController.h"
#include "input/IGameInputView.h"
#include "input/IGameLookInputView.h"
#include "input/IGameMovementInputView.h"
#include "input/actions/InputAction.h"
#include "platform/async/WhenAll.h"
#include "platform/core/Debug.h"
#include "platform/input/InputDevices.h"
#include "platform/reflection/Reflection.h"
#include "screens/IItemInfoView.h"

namespace Orvalis::Game::Input {
namespace {
using Tasks = std::vector<Engine::Task<>>;

// A null view adds no task, so callers can pass a scheme's getter result straight in and WhenAll
// waits only for controls that exist.
void ShowIf(Tasks& tasks, Views::IWindow* view, Engine::CancellationToken token) {
  if (view) tasks.push_back(view->Show(token));
}
void HideIf(Tasks& tasks, Views::IWindow* view, Engine::CancellationToken token) {
  if (view) tasks.push_back(view->Hide(token));
}
// Gives an existing view an explicit show or hide, so a control that should be hidden does not
// keep whatever state it had.
void SetIf(Tasks& tasks, Views::IWindow* view, bool shown, Engine::CancellationToken token) {
  if (!view) return;
  tasks.push_back(shown ? view->Show(token) : view->Hide(token));
}
// A control the scheme lacks counts as not visible.
bool VisibleIf(IGameInputView* view) { return view && view->Visible(); }
}  // namespace

void GameInputControllerManager::Start() {
  // Clearing first keeps a repeated run from listing schemes twice. Skipped entries close up the
  // numbering: if the second of three objects has no scheme, the third object's scheme becomes
  // number 1.
  gameInputControllers.clear();
  for (const auto& object : gameInputControllersObjects) {
    Engine::GameObject* go = object.Get();
    IGameInputController* scheme = go ? go->GetComponent<IGameInputController>() : nullptr;
    if (!scheme) {
      Engine::Debug::LogWarning(fmt::format("GameInputControllerManager '{}': an entry of "
                                            "'gameInputControllersObjects' carries no control scheme; skipped",
                                            gameObject().Name()));
      continue;
    }
    gameInputControllers.push_back(scheme);
  }
  // With two or more schemes number 1 starts as current, with a single one number 0. With none the
  // pointer is left as it was, null by default.
  if (gameInputControllers.size() >= 2)
    currentGameInputController = gameInputControllers[1];
  else if (!gameInputControllers.empty())
    currentGameInputController = gameInputControllers[0];
  if (gameInputControllers.size() < 2)
    Engine::Debug::LogWarning(fmt::format("GameInputControllerManager '{}': {} control scheme(s) listed, two expected",
                                          gameObject().Name(), gameInputControllers.size()));
}

const std::vector<Views::View*>& GameInputControllerManager::GameInputViews() const {
  // The list is a shared member rebuilt on each call, so the returned reference shows the newest
  // contents, and calling this again while iterating over it invalidates the iteration. References
  // that yield null stay in as null entries.
  viewList.clear();
  for (const auto& view : gameInputViews) viewList.push_back(view.Get());
  return viewList;
}

const std::vector<InputAction*>& GameInputControllerManager::InputActions() const {
  // Rebuilt on each call like the view list, but empty references are dropped, so positions here
  // may differ from those in inputActions.
  actionList.clear();
  for (const auto& action : inputActions)
    if (InputAction* a = action.Get()) actionList.push_back(a);
  return actionList;
}

// Reads the current scheme from the member, so a caller that switches schemes must assign it
// first.
void GameInputControllerManager::SubscribeEvents() {
  if (!currentGameInputController) return;
  for (InputAction* action : InputActions()) action->ChangeControls(currentGameInputController);
}

Engine::Task<> GameInputControllerManager::ShowMoveCameraInput(Engine::CancellationToken token) {
  if (!currentGameInputController || !currentGameInputController->LookInput()) co_return;
  co_await currentGameInputController->LookInput()->Show(token);
}

Engine::Task<> GameInputControllerManager::ShowMovePlayerInput(Engine::CancellationToken token) {
  if (!currentGameInputController || !currentGameInputController->MovementInput()) co_return;
  co_await currentGameInputController->MovementInput()->Show(token);
}

Engine::Task<> GameInputControllerManager::ShowControlsView(bool standingUp, Engine::CancellationToken token) {
  // Stored before the scheme is checked, so ForceHide and ChangeControls get this token even when
  // there is no scheme to show.
  cancellationToken = token;
  // The local copy keeps the whole sequence on one scheme, even if ChangeControls replaces the
  // member during an await.
  IGameInputController* scheme = currentGameInputController;
  if (!scheme) co_return;
  // The scheme's own view finishes showing before the tasks for its single controls are created.
  if (Views::IWindow* view = scheme->ControllerView()) co_await view->Show(token);
  Tasks tasks;
  if (scheme->BendDownInputView() && scheme->StandUpInputView())
    ShowIf(tasks, standingUp ? scheme->BendDownInputView() : scheme->StandUpInputView(), token);
  ShowIf(tasks, scheme->PauseGameInputView(), token);
  ShowIf(tasks, scheme->OpenDiaryInputView(), token);
  ShowIf(tasks, scheme->TrapInputView(), token);
  ShowIf(tasks, scheme->MovementInput(), token);
  ShowIf(tasks, scheme->LookInput(), token);
  co_await Engine::WhenAll(std::move(tasks));
  // Runs only after all the shows have completed, and binds to the scheme that is current by then,
  // which need not be the local one.
  SubscribeEvents();
}

Engine::Task<> GameInputControllerManager::HideControlsView(Engine::CancellationToken token) {
  IGameInputController* scheme = currentGameInputController;
  if (!scheme) co_return;
  Tasks tasks;
  // The pause, movement and look controls get no task of their own here; hiding the controller
  // view covers them, as IGameInputController states.
  HideIf(tasks, scheme->ControllerView(), token);
  HideIf(tasks, scheme->StandUpInputView(), token);
  HideIf(tasks, scheme->BendDownInputView(), token);
  HideIf(tasks, scheme->OpenDiaryInputView(), token);
  HideIf(tasks, scheme->TrapInputView(), token);
  co_await Engine::WhenAll(std::move(tasks));
}

// Unlike ShowControlsView, this neither stores the token nor re-binds the input actions, and it
// leaves the controller view alone.
Engine::Task<> GameInputControllerManager::ShowMovementControlsView(bool standingUp, Engine::CancellationToken token) {
  IGameInputController* scheme = currentGameInputController;
  if (!scheme) co_return;
  Tasks tasks;
  if (scheme->BendDownInputView() && scheme->StandUpInputView())
    ShowIf(tasks, standingUp ? scheme->StandUpInputView() : scheme->BendDownInputView(), token);
  ShowIf(tasks, scheme->MovementInput(), token);
  ShowIf(tasks, scheme->LookInput(), token);
  co_await Engine::WhenAll(std::move(tasks));
}

Engine::Task<> GameInputControllerManager::HideMovementControlsView(Engine::CancellationToken token) {
  IGameInputController* scheme = currentGameInputController;
  if (!scheme) co_return;
  Tasks tasks;
  // The posture controls are handled as a pair: if the scheme lacks one, the other is not touched.
  if (scheme->BendDownInputView() && scheme->StandUpInputView()) {
    HideIf(tasks, scheme->BendDownInputView(), token);
    HideIf(tasks, scheme->StandUpInputView(), token);
  }
  HideIf(tasks, scheme->MovementInput(), token);
  HideIf(tasks, scheme->LookInput(), token);
  co_await Engine::WhenAll(std::move(tasks));
}

Engine::Task<> GameInputControllerManager::ShowInteractionControlsView(Engine::CancellationToken token) {
  IGameInputView* button = currentGameInputController ? currentGameInputController->InteractInputView() : nullptr;
  if (button) co_await button->Show(0.0f, token);
}

Engine::Task<> GameInputControllerManager::HideInteractionControlsView(Engine::CancellationToken token) {
  IGameInputView* button = currentGameInputController ? currentGameInputController->InteractInputView() : nullptr;
  if (button) co_await button->Hide(0.0f, token);
}

Engine::Task<> GameInputControllerManager::ShowItemInfoView(std::string itemName, Engine::CancellationToken token) {
  Views::IItemInfoView* info = currentGameInputController ? currentGameInputController->ItemInfoView() : nullptr;
  if (!info) co_return;
  // Set before the show, so the view does not fade in with the previous item's name.
  info->SetItemName(std::move(itemName));
  co_await info->Show(token);
}

Engine::Task<> GameInputControllerManager::HideItemInfoView(Engine::CancellationToken token) {
  Views::IItemInfoView* info = currentGameInputController ? currentGameInputController->ItemInfoView() : nullptr;
  if (info) co_await info->Hide(token);
}

Engine::Task<> GameInputControllerManager::Show(Engine::CancellationToken token) {
  if (Views::View* canvas = canvasView.Get()) co_await canvas->Show(token);
}

Engine::Task<> GameInputControllerManager::Hide(Engine::CancellationToken token) {
  if (Views::View* canvas = canvasView.Get()) co_await canvas->Hide(token);
  // The fade may outlast this component, so its members are read again only after this test.
  if (IsDestroyed()) co_return;
  // Looked up after the fade, so the reset goes to the scheme that is current at that moment.
  if (currentGameInputController && currentGameInputController->MovementInput())
    currentGameInputController->MovementInput()->SetToOrigin();
}

Engine::Task<> GameInputControllerManager::HideInput(Engine::CancellationToken token) {
  if (Views::View* canvas = canvasView.Get()) co_await canvas->Hide(token);
}

// Not a coroutine: the hide is started with the token of the last ShowControlsView and forgotten,
// and the movement control is reset in the same call rather than after the hide.
void GameInputControllerManager::ForceHide() {
  if (Views::View* canvas = canvasView.Get()) canvas->Hide(0.0f, cancellationToken).Forget();
  if (currentGameInputController && currentGameInputController->MovementInput())
    currentGameInputController->MovementInput()->SetToOrigin();
}

Engine::Task<> GameInputControllerManager::ChangeControls() {
  // Also protects the remainder below from a division by zero.
  if (gameInputControllers.empty()) co_return;
  std::int32_t index = 0;
  for (size_t i = 0; i < gameInputControllers.size(); ++i)
    if (gameInputControllers[i] == currentGameInputController) index = static_cast<std::int32_t>(i);
  // With two schemes and number 1 current, (1 + 1) % 2 gives 0; from 0 it gives 1. With a single
  // scheme the result is 0 again, so the same scheme is hidden and shown anew. A current scheme
  // not found in the list is treated as number 0.
  co_await ChangeControls((index + 1) % static_cast<std::int32_t>(gameInputControllers.size()));
}

Engine::Task<> GameInputControllerManager::ChangeControls(std::int32_t nControls) {
  // An empty list fails this test for every number, so the indexing below stays in range. The
  // current scheme's own number is accepted.
  if (nControls < 0 || nControls >= static_cast<std::int32_t>(gameInputControllers.size())) {
    Engine::Debug::LogWarning(fmt::format("GameInputControllerManager: there is no control scheme {} of {}", nControls,
                                          gameInputControllers.size()));
    co_return;
  }
  // A copy, so that a ShowControlsView running during the awaits does not change the token halfway
  // through the switch.
  const Engine::CancellationToken token = cancellationToken;
  IGameInputController* old = currentGameInputController;
  // Visibility has to be read before the old controller view is hidden, because that hides every
  // control of the scheme and the state to carry over would be lost.
  const bool dropVisible = old && VisibleIf(old->DropItemInputView());
  const bool standUpVisible = old && VisibleIf(old->StandUpInputView());
  const bool shootVisible = old && VisibleIf(old->ShootWeaponInputView());
  if (old && old->ControllerView()) co_await old->ControllerView()->Hide(token);
  // Nothing of this object may be touched if it was destroyed during the hide.
  if (IsDestroyed()) co_return;

  IGameInputController* scheme = gameInputControllers[static_cast<size_t>(nControls)];
  // Assigned before SubscribeEvents, which binds the actions to whatever this member holds.
  currentGameInputController = scheme;
  SubscribeEvents();

  Tasks tasks;
  SetIf(tasks, scheme->DropItemInputView(), dropVisible, token);
  SetIf(tasks, scheme->ShootWeaponInputView(), shootVisible, token);
  // Exactly one of the pair is shown: if the stand-up control was visible before, it is shown
  // again and the bend-down control hidden. Without an old scheme standUpVisible is false, so the
  // bend-down control is shown.
  if (scheme->StandUpInputView() && scheme->BendDownInputView()) {
    SetIf(tasks, scheme->StandUpInputView(), standUpVisible, token);
    SetIf(tasks, scheme->BendDownInputView(), !standUpVisible, token);
  }
  // The carried-over tasks above already exist here; those for the controls below are created once
  // the scheme's view has finished showing.
  if (Views::IWindow* view = scheme->ControllerView()) co_await view->Show(token);
  ShowIf(tasks, scheme->MovementInput(), token);
  ShowIf(tasks, scheme->LookInput(), token);
  ShowIf(tasks, scheme->PauseGameInputView(), token);
  ShowIf(tasks, scheme->OpenDiaryInputView(), token);
  co_await Engine::WhenAll(std::move(tasks));
}

void GameInputControllerManager::Reflect(Engine::TypeBuilder<GameInputControllerManager>& t) {
  // Only the authored references are registered. The scheme list, the current scheme and the token
  // are runtime state, filled by Start and ShowControlsView.
  t.Field("canvasView", &GameInputControllerManager::canvasView)
      .Field("inputActions", &GameInputControllerManager::inputActions)
      .Field("gameInputViews", &GameInputControllerManager::gameInputViews)
      .Field("gameInputControllersObjects", &GameInputControllerManager::gameInputControllersObjects);
}

void GameInputControllerSwitcher::Start() {
  // Found by interface, so the switcher does not depend on the manager's class; without a manager
  // on the object Update does nothing.
  gameInputControllerManager = gameObject().GetComponent<IGameInputControllerManager>();
}

void GameInputControllerSwitcher::Update() {
  // The task is forgotten, so the frame goes on while the schemes fade over.
  if (gameInputControllerManager && Engine::Input::GetKeyDown(Engine::KeyCode::F1))
    gameInputControllerManager->ChangeControls().Forget();
}

BRASK_REGISTER_COMPONENT(GameInputControllerManager);
BRASK_REGISTER_COMPONENT(GameInputControllerSwitcher);

}  // namespace Orvalis::Game::Input
