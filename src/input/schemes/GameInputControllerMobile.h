#pragma once
// The touch scheme: on-screen buttons, a movement stick and a look area or look stick, the first
// of each found on its object or below it when it awakes. RewardedVideoAdView is its
// rechargeWeaponAdView.
#include <vector>

#include "core/views/View.h"
#include "input/IGameInputController.h"
#include "platform/core/Ref.h"

namespace Orvalis::Views {
class IItemInfoView;
}

namespace Orvalis::Game::Input {

class GameInputButtonView;

class GameInputControllerMobile final : public Views::View, public IGameInputController {
 public:
  Views::IWindow* ControllerView() const override { return controllerView.Get(); }
  IGameMovementInputView* MovementInput() const override { return gameMovementInputView.Get(); }
  IGameLookInputView* LookInput() const override { return gameLookInputView.Get(); }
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

  // Starts hiding the item name and returns at once.
  void HideItemInfoView(Engine::CancellationToken token);

  static void Reflect(Engine::TypeBuilder<GameInputControllerMobile>& t);

 protected:
  void Awake() override;

 private:
  using Button = Engine::Ref<GameInputButtonView>;
  Engine::Ref<Views::View> controllerView;
  std::vector<Engine::Ref<Views::View>> inputViews;
  Button interactInputView, dropItemInputView, shootWeaponInputView, rechargeWeaponAdView, actionButtonInputView,
      hintInputView, standUpInputView, bendDownInputView, hidingPlaceInputView, exitHidingPlaceInputView,
      pauseGameInputView, openDiaryInputView, trapInputView, cheaterInputView;
  Engine::Ref<Views::IItemInfoView> itemInfoView;
  Engine::Ref<IGameMovementInputView> gameMovementInputView;
  Engine::Ref<IGameLookInputView> gameLookInputView;
  mutable std::vector<Views::View*> inputViewList;
};

}  // namespace Orvalis::Game::Input
