#include "input/schemes/GameInputControllerPC.h"

#include "input/IGameLookInputView.h"
#include "input/IGameMovementInputView.h"
#include "input/controls/GameInputKeyboardView.h"
#include "input/controls/GameLookInputPC.h"
#include "input/controls/GameMovementInputPC.h"
#include "platform/input/InputDevices.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "screens/IItemInfoView.h"

namespace Orvalis::Game::Input {

void GameInputControllerPC::Awake() {
  View::Awake();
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

IGameMovementInputView* GameInputControllerPC::MovementInput() const { return movementInput.Get(); }
IGameLookInputView* GameInputControllerPC::LookInput() const { return lookInput.Get(); }

IGameInputView* GameInputControllerPC::InteractInputView() const { return interactInputView.Get(); }
IGameInputView* GameInputControllerPC::DropItemInputView() const { return dropItemInputView.Get(); }
IGameInputView* GameInputControllerPC::ShootWeaponInputView() const { return shootWeaponInputView.Get(); }
IGameInputView* GameInputControllerPC::RewardedVideoAdView() const { return rewardedVideoAdView.Get(); }
IGameInputView* GameInputControllerPC::ActionButtonInputView() const { return actionButtonInputView.Get(); }
IGameInputView* GameInputControllerPC::HintInputView() const { return hintInputView.Get(); }
IGameInputView* GameInputControllerPC::StandUpInputView() const { return standUpInputView.Get(); }
IGameInputView* GameInputControllerPC::BendDownInputView() const { return bendDownInputView.Get(); }
IGameInputView* GameInputControllerPC::HidingPlaceInputView() const { return hidingPlaceInputView.Get(); }
IGameInputView* GameInputControllerPC::ExitHidingPlaceInputView() const { return exitHidingPlaceInputView.Get(); }
IGameInputView* GameInputControllerPC::PauseGameInputView() const { return pauseGameInputView.Get(); }
IGameInputView* GameInputControllerPC::OpenDiaryInputView() const { return openDiaryInputView.Get(); }
IGameInputView* GameInputControllerPC::TrapInputView() const { return trapInputView.Get(); }
IGameInputView* GameInputControllerPC::CheaterInputView() const { return cheaterInputView.Get(); }

const std::vector<Views::View*>& GameInputControllerPC::InputViews() const {
  inputViewList.clear();
  for (const auto& view : inputViews) inputViewList.push_back(view.Get());
  return inputViewList;
}

void GameInputControllerPC::Reflect(Engine::TypeBuilder<GameInputControllerPC>& t) {
  using C = GameInputControllerPC;
  t.Base<Views::View>()
      .Field("controllerView", &C::controllerView)
      .Field("inputViews", &C::inputViews)
      .Field("movementInput", &C::movementInput)
      .Field("lookInput", &C::lookInput)
      .Field("interactInputView", &C::interactInputView)
      .Field("dropItemInputView", &C::dropItemInputView)
      .Field("shootWeaponInputView", &C::shootWeaponInputView)
      .Field("rewardedVideoAdView", &C::rewardedVideoAdView)
      .Field("actionButtonInputView", &C::actionButtonInputView)
      .Field("hintInputView", &C::hintInputView)
      .Field("standUpInputView", &C::standUpInputView)
      .Field("bendDownInputView", &C::bendDownInputView)
      .Field("hidingPlaceInputView", &C::hidingPlaceInputView)
      .Field("exitHidingPlaceInputView", &C::exitHidingPlaceInputView)
      .Field("pauseGameInputView", &C::pauseGameInputView)
      .Field("openDiaryInputView", &C::openDiaryInputView)
      .Field("trapInputView", &C::trapInputView)
      .Field("cheaterInputView", &C::cheaterInputView)
      .Field("itemInfoView", &C::itemInfoView);
}

BRASK_REGISTER_COMPONENT(GameInputControllerPC);

}  // namespace Orvalis::Game::Input
