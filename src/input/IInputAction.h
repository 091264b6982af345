#pragma once
// The input actions: each stands between the player input controller and one control of the
// current scheme, re-binds to the matching control of a new scheme, and re-raises its events, so
// listeners subscribe once whatever scheme is current.
#include "core/utils/BidimensionalInput.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Input {

class IGameInputController;

class IInputAction {
 public:
  virtual ~IInputAction() = default;
  // Leaves the control of the previous scheme and binds to the matching one of this scheme.
  virtual void ChangeControls(IGameInputController* gameInputController) = 0;
};

class ISimpleInputAction : public virtual IInputAction {
 public:
  Engine::Event<> OnActionBegin;
};

class IBidimensionalInputAction : public virtual IInputAction {
 public:
  Engine::Event<Orvalis::Utils::BidimensionalInput> OnActionBegin;
};

// Listeners reach the control as one snapshot at each re-binding: one added after the last
// re-binding is called only after the next.
class IEndingInputAction {
 public:
  virtual ~IEndingInputAction() = default;
  Engine::Event<> OnActionEnd;
};

class IInteractInputAction : public virtual ISimpleInputAction {};
class IDropItemInputAction : public virtual ISimpleInputAction {};
class ICrouchInputAction : public virtual ISimpleInputAction {};
class IStandUpInputAction : public virtual ISimpleInputAction {};
class IOpenHintsInputAction : public virtual ISimpleInputAction {};
class IPauseInputAction : public virtual ISimpleInputAction {};
class IShootWeaponInputAction : public virtual ISimpleInputAction {};
class ILookInputAction : public virtual IBidimensionalInputAction {};
class IMovementInputAction : public virtual IBidimensionalInputAction, public virtual IEndingInputAction {};

}  // namespace Orvalis::Game::Input
