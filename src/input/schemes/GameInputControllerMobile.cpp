#include "input/schemes/GameInputControllerMobile.h"

#include "input/IGameLookInputView.h"
#include "input/IGameMovementInputView.h"
#include "input/controls/GameInputButtonView.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "screens/IItemInfoView.h"

namespace Orvalis::Game::Input {

void GameInputControllerMobile::Awake() {
  View::Awake();
  gameMovementInputView = gameObject().GetComponentInChildren<IGameMovementInputView>(true);
  gameLookInputView = gameObject().GetComponentInChildren<IGameLookInputView>(true);
}

IGameInputView* GameInputControllerMobile::InteractInputView() const { return interactInputView.Get(); }
IGameInputView* GameInputControllerMobile::DropItemInputView() const { return dropItemInputView.Get(); }
IGameInputView* GameInputControllerMobile::ShootWeaponInputView() const { return shootWeaponInputView.Get(); }
IGameInputView* GameInputControllerMobile::RewardedVideoAdView() const { return rechargeWeaponAdView.Get(); }
IGameInputView* GameInputControllerMobile::ActionButtonInputView() const { return actionButtonInputView.Get(); }
IGameInputView* GameInputControllerMobile::HintInputView() const { return hintInputView.Get(); }
IGameInputView* GameInputControllerMobile::StandUpInputView() const { return standUpInputView.Get(); }
IGameInputView* GameInputControllerMobile::BendDownInputView() const { return bendDownInputView.Get(); }
IGameInputView* GameInputControllerMobile::HidingPlaceInputView() const { return hidingPlaceInputView.Get(); }
IGameInputView* GameInputControllerMobile::ExitHidingPlaceInputView() const { return exitHidingPlaceInputView.Get(); }
IGameInputView* GameInputControllerMobile::PauseGameInputView() const { return pauseGameInputView.Get(); }
IGameInputView* GameInputControllerMobile::OpenDiaryInputView() const { return openDiaryInputView.Get(); }
IGameInputView* GameInputControllerMobile::TrapInputView() const { return trapInputView.Get(); }
IGameInputView* GameInputControllerMobile::CheaterInputView() const { return cheaterInputView.Get(); }

const std::vector<Views::View*>& GameInputControllerMobile::InputViews() const {
  inputViewList.clear();
  for (const auto& view : inputViews) inputViewList.push_back(view.Get());
  return inputViewList;
}

void GameInputControllerMobile::HideItemInfoView(Engine::CancellationToken token) {
  if (Views::IItemInfoView* info = itemInfoView.Get()) info->Hide(token).Forget();
}

void GameInputControllerMobile::Reflect(Engine::TypeBuilder<GameInputControllerMobile>& t) {
  using C = GameInputControllerMobile;
  t.Base<Views::View>()
      .Field("controllerView", &C::controllerView)
      .Field("inputViews", &C::inputViews)
      .Field("interactInputView", &C::interactInputView)
      .Field("dropItemInputView", &C::dropItemInputView)
      .Field("shootWeaponInputView", &C::shootWeaponInputView)
      .Field("rechargeWeaponAdView", &C::rechargeWeaponAdView)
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

BRASK_REGISTER_COMPONENT(GameInputControllerMobile);

}  // namespace Orvalis::Game::Input
