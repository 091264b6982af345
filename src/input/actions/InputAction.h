#pragma once
// The input action components, listed in the control-scheme manager's InputActions. A simple
// action binds to one discrete control through the scheme's getter; the movement and look actions
// take the first view of the scheme's InputViews that is such a control. An action raises its own
// event only when it has listeners, and leaves its control when it is destroyed.
#include <vector>

#include "core/views/ViewExtensions.h"
#include "input/IInputAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Input {

class IGameInputView;
class IGameLookInputView;
class IGameMovementInputView;

class InputAction : public Engine::Component, public virtual IInputAction {};

class SimpleInputAction : public InputAction, public virtual ISimpleInputAction {
 public:
  void ChangeControls(IGameInputController* gameInputController) override;
  // The control bound now; null before the first re-binding or when the scheme lacks it.
  IGameInputView* BoundControl() const { return control.Get(); }

 protected:
  void OnDestroy() override { binding.Reset(); }
  virtual IGameInputView* ControlOf(IGameInputController& scheme) const = 0;

 private:
  Engine::Ref<IGameInputView> control;
  Engine::Subscription binding;
};

#define BRASK_SIMPLE_INPUT_ACTION(Name, Kind)                                             \
  class Name final : public SimpleInputAction, public virtual Kind {                     \
   public:                                                                                \
    static void Reflect(Engine::TypeBuilder<Name>&) {}                                    \
                                                                                          \
   protected:                                                                             \
    IGameInputView* ControlOf(IGameInputController& scheme) const override;               \
  };

BRASK_SIMPLE_INPUT_ACTION(InteractInputAction, IInteractInputAction)
BRASK_SIMPLE_INPUT_ACTION(DropItemInputAction, IDropItemInputAction)
BRASK_SIMPLE_INPUT_ACTION(CrouchInputAction, ICrouchInputAction)
BRASK_SIMPLE_INPUT_ACTION(StandUpInputAction, IStandUpInputAction)
BRASK_SIMPLE_INPUT_ACTION(OpenHintsInputAction, IOpenHintsInputAction)
BRASK_SIMPLE_INPUT_ACTION(PauseInputAction, IPauseInputAction)
// Binds to the action button, not to the scheme's shoot-weapon control.
BRASK_SIMPLE_INPUT_ACTION(ShootWeaponInputAction, IShootWeaponInputAction)
#undef BRASK_SIMPLE_INPUT_ACTION

class BidimensionalInputAction : public InputAction, public virtual IBidimensionalInputAction {};

// Passes the input the stick holds when it raises its begin event. Its end listeners move onto the
// stick as one snapshot at each re-binding and come off it at the next.
class MovementInputAction final : public BidimensionalInputAction, public virtual IMovementInputAction {
 public:
  void ChangeControls(IGameInputController* gameInputController) override;
  IGameMovementInputView* BoundControl() const { return gameMovementInputView.Get(); }
  static void Reflect(Engine::TypeBuilder<MovementInputAction>&) {}

 protected:
  void OnDestroy() override;

 private:
  Engine::Ref<IGameMovementInputView> gameMovementInputView;
  Engine::Subscription binding;
  Engine::Subscriptions endListeners;
};

class LookInputAction final : public BidimensionalInputAction, public virtual ILookInputAction {
 public:
  void ChangeControls(IGameInputController* gameInputController) override;
  IGameLookInputView* BoundControl() const { return gameLookInputView.Get(); }
  static void Reflect(Engine::TypeBuilder<LookInputAction>&) {}

 protected:
  void OnDestroy() override { binding.Reset(); }

 private:
  Engine::Ref<IGameLookInputView> gameLookInputView;
  Engine::Subscription binding;
};

class InputActionExtensions {
 public:
  // The first action of the list, in list order, that is of kind T; null when none is.
  template <class T>
  static T* GetFirstInputOfType(const std::vector<InputAction*>& actions) {
    for (InputAction* action : actions)
      if (T* found = dynamic_cast<T*>(action)) return found;
    return nullptr;
  }
};

}  // namespace Orvalis::Game::Input
