#pragma once
// The keyboard-and-mouse scheme: key controls, the W, A, S, D keys and the mouse. While its
// controller view is shown the cursor is hidden and locked; hiding the view frees the cursor and
// shows it again, so menus after it have a pointer.
#include <vector>

#include "core/views/View.h"
#include "input/IGameInputController.h"
#include "platform/core/Ref.h"

namespace Orvalis::Views {
class IItemInfoView;
}

namespace Orvalis::Game::Input {

class GameInputKeyboardView;
class GameLookInputPC;
class GameMovementInputPC;

class GameInputControllerPC final : public Views::View, public IGameInputController {
 public:
  Views::IWindow* ControllerView() const override { return controllerView.Get(); }
  IGameMovementInputView* MovementInput() const override;
  IGameLookInputView* LookInput() const override;
  IGameInputView* InteractInputView() const override;
  IGameInputView* DropItemInputView() const override;
  IGameInputView* ShootWeaponInputView() const override;
  IGameInputView* RewardedVideoAdView() const override;
  IGameInputView* ActionButtonInputView() const override;
  IGameInputView* HintInputView() const override;
  IGameInputView* StandUpInputView() const override;
  IGameInputView* BendDownInputView() const override;
  IGameInputView* HidingPlaceInputView() const override;
  IGameInputView* ExitHidingPlaceInputView() const override;
  IGameInputView* PauseGameInputView() const override;
  IGameInputView* OpenDiaryInputView() const override;
  IGameInputView* TrapInputView() const override;
  IGameInputView* CheaterInputView() const override;
  Views::IItemInfoView* ItemInfoView() const override { return itemInfoView.Get(); }
  const std::vector<Views::View*>& InputViews() const override;

  static void Reflect(Engine::TypeBuilder<GameInputControllerPC>& t);

 protected:
  void Awake() override;

 private:
  using Button = Engine::Ref<GameInputKeyboardView>;
  void OnShowControllerView();
  void OnHideControllerView();

  Engine::Ref<Views::View> controllerView;
  std::vector<Engine::Ref<Views::View>> inputViews;
  Engine::Ref<GameMovementInputPC> movementInput;
  Engine::Ref<GameLookInputPC> lookInput;
  Button interactInputView, dropItemInputView, shootWeaponInputView, rewardedVideoAdView, actionButtonInputView,
      hintInputView, standUpInputView, bendDownInputView, hidingPlaceInputView, exitHidingPlaceInputView,
      pauseGameInputView, openDiaryInputView, trapInputView, cheaterInputView;
  Engine::Ref<Views::IItemInfoView> itemInfoView;
  Engine::Subscriptions cursorHandlers;
  mutable std::vector<Views::View*> inputViewList;
};

}  // namespace Orvalis::Game::Input
