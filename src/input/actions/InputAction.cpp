/*
 * Passes the events of the current scheme's controls on as action events and moves each action to
 * a new control when the scheme changes. ChangeControls drops the old binding, looks up the new
 * control and subscribes to it if there is one. With a null scheme, or one without the control,
 * the action stays unbound and silent. Begin listeners stay on the action across schemes, so they
 * need not know which control is in use.
 */
#include "input/actions/InputAction.h"

#include "core/views/View.h"
#include "input/IGameInputController.h"
#include "input/IGameInputView.h"
#include "input/IGameLookInputView.h"
#include "input/IGameMovementInputView.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Input {

void SimpleInputAction::ChangeControls(IGameInputController* scheme) {
  // Dropped before the lookup, so the former control cannot go on raising this action, even when
  // the new scheme has none.
  binding.Reset();
  control = scheme ? ControlOf(*scheme) : nullptr;
  if (IGameInputView* bound = control.Get()) {
    // The handler captures this, so the binding must not outlive the action; OnDestroy resets it.
    binding = bound->OnActionBegin.Add([this] {
      if (ISimpleInputAction::OnActionBegin.HasListeners()) ISimpleInputAction::OnActionBegin.Raise();
    });
  }
}

// Each override picks the control its action listens to, and a null result means unbound. The
// names do not always match: crouch uses BendDownInputView and hints use OpenDiaryInputView.
IGameInputView* InteractInputAction::ControlOf(IGameInputController& s) const { return s.InteractInputView(); }
IGameInputView* DropItemInputAction::ControlOf(IGameInputController& s) const { return s.DropItemInputView(); }
IGameInputView* CrouchInputAction::ControlOf(IGameInputController& s) const { return s.BendDownInputView(); }
IGameInputView* StandUpInputAction::ControlOf(IGameInputController& s) const { return s.StandUpInputView(); }
IGameInputView* OpenHintsInputAction::ControlOf(IGameInputController& s) const { return s.OpenDiaryInputView(); }
IGameInputView* PauseInputAction::ControlOf(IGameInputController& s) const { return s.PauseGameInputView(); }
IGameInputView* ShootWeaponInputAction::ControlOf(IGameInputController& s) const {
  return s.ActionButtonInputView();
}

void MovementInputAction::ChangeControls(IGameInputController* scheme) {
  binding.Reset();
  endListeners.Clear();
  gameMovementInputView =
      scheme ? Views::ViewExtensions::GetFirstViewOfType<IGameMovementInputView>(scheme->InputViews()) : nullptr;
  IGameMovementInputView* bound = gameMovementInputView.Get();
  if (!bound) return;
  binding = bound->OnActionBegin.Add([this] {
    auto& begin = IBidimensionalInputAction::OnActionBegin;
    if (!begin.HasListeners()) return;
    // The control's event carries no value, so the input is read from the control at the moment
    // the event arrives.
    if (IGameMovementInputView* stick = gameMovementInputView.Get()) begin.Raise(stick->Input());
  });
  // Copies only the end listeners present now. With two at this point and a third added later, the
  // control calls two until the next ChangeControls.
  endListeners = bound->OnActionEnd.AddSnapshotOf(OnActionEnd);
}

// Both sets of subscriptions sit on the control, which can outlive the action.
void MovementInputAction::OnDestroy() {
  binding.Reset();
  endListeners.Clear();
}

// Searches InputViews in list order, so the first look control wins if a scheme holds several.
void LookInputAction::ChangeControls(IGameInputController* scheme) {
  binding.Reset();
  gameLookInputView =
      scheme ? Views::ViewExtensions::GetFirstViewOfType<IGameLookInputView>(scheme->InputViews()) : nullptr;
  IGameLookInputView* bound = gameLookInputView.Get();
  if (!bound) return;
  binding = bound->OnActionBegin.Add([this] {
    auto& begin = IBidimensionalInputAction::OnActionBegin;
    if (!begin.HasListeners()) return;
    if (IGameLookInputView* look = gameLookInputView.Get()) begin.Raise(look->Input());
  });
}

BRASK_REGISTER_COMPONENT(InteractInputAction);
BRASK_REGISTER_COMPONENT(DropItemInputAction);
BRASK_REGISTER_COMPONENT(CrouchInputAction);
BRASK_REGISTER_COMPONENT(StandUpInputAction);
BRASK_REGISTER_COMPONENT(OpenHintsInputAction);
BRASK_REGISTER_COMPONENT(PauseInputAction);
BRASK_REGISTER_COMPONENT(ShootWeaponInputAction);
BRASK_REGISTER_COMPONENT(MovementInputAction);
BRASK_REGISTER_COMPONENT(LookInputAction);

}  // namespace Orvalis::Game::Input
