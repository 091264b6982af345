#pragma once
// What both control schemes are made of: the scheme's whole view, the list of all its controls,
// one discrete control of type Control for each of the scheme's buttons, and the label that
// shows the selected object's name, each handed out by the getter of the same name. The schemes
// differ in their movement and look controls and in what showing them does.
#include <vector>

#include "core/views/View.h"
#include "input/IGameInputController.h"
#include "platform/core/Ref.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Views {
class IItemInfoView;
}

namespace Orvalis::Game::Input {

template <class Control>
class ControlScheme : public Views::View, public IGameInputController {
 public:
  Views::IWindow* ControllerView() const override { return controllerView.Get(); }
  IGameInputView* InteractInputView() const override { return interactInputView.Get(); }
  IGameInputView* DropItemInputView() const override { return dropItemInputView.Get(); }
  IGameInputView* ShootWeaponInputView() const override { return shootWeaponInputView.Get(); }
  IGameInputView* RewardedVideoAdView() const override { return rewardedVideoAdView.Get(); }
  IGameInputView* ActionButtonInputView() const override { return actionButtonInputView.Get(); }
  IGameInputView* HintInputView() const override { return hintInputView.Get(); }
  IGameInputView* StandUpInputView() const override { return standUpInputView.Get(); }
  IGameInputView* BendDownInputView() const override { return bendDownInputView.Get(); }
  IGameInputView* HidingPlaceInputView() const override { return hidingPlaceInputView.Get(); }
  IGameInputView* ExitHidingPlaceInputView() const override { return exitHidingPlaceInputView.Get(); }
  IGameInputView* PauseGameInputView() const override { return pauseGameInputView.Get(); }
  IGameInputView* OpenDiaryInputView() const override { return openDiaryInputView.Get(); }
  IGameInputView* TrapInputView() const override { return trapInputView.Get(); }
  IGameInputView* CheaterInputView() const override { return cheaterInputView.Get(); }
  Views::IItemInfoView* ItemInfoView() const override { return itemInfoView.Get(); }
  const std::vector<Views::View*>& InputViews() const override {
    inputViewList.clear();
    for (const auto& view : inputViews) inputViewList.push_back(view.Get());
    return inputViewList;
  }

 protected:
  // The scheme's view and its list of controls, under their level-data names.
  template <class Scheme>
  static void ReflectViews(Engine::TypeBuilder<Scheme>& t) {
    t.template Base<Views::View>()
        .Field("controllerView", &Scheme::controllerView)
        .Field("inputViews", &Scheme::inputViews);
  }
  // The discrete controls and the name label; the rewarded-video control goes by the scheme's
  // own name for it in the level data.
  template <class Scheme>
  static void ReflectControls(Engine::TypeBuilder<Scheme>& t, const char* rewardedVideoField) {
    t.Field("interactInputView", &Scheme::interactInputView)
        .Field("dropItemInputView", &Scheme::dropItemInputView)
        .Field("shootWeaponInputView", &Scheme::shootWeaponInputView)
        .Field(rewardedVideoField, &Scheme::rewardedVideoAdView)
        .Field("actionButtonInputView", &Scheme::actionButtonInputView)
        .Field("hintInputView", &Scheme::hintInputView)
        .Field("standUpInputView", &Scheme::standUpInputView)
        .Field("bendDownInputView", &Scheme::bendDownInputView)
        .Field("hidingPlaceInputView", &Scheme::hidingPlaceInputView)
        .Field("exitHidingPlaceInputView", &Scheme::exitHidingPlaceInputView)
        .Field("pauseGameInputView", &Scheme::pauseGameInputView)
        .Field("openDiaryInputView", &Scheme::openDiaryInputView)
        .Field("trapInputView", &Scheme::trapInputView)
        .Field("cheaterInputView", &Scheme::cheaterInputView)
        .Field("itemInfoView", &Scheme::itemInfoView);
  }

  Engine::Ref<Views::View> controllerView;
  std::vector<Engine::Ref<Views::View>> inputViews;
  Engine::Ref<Control> interactInputView, dropItemInputView, shootWeaponInputView, rewardedVideoAdView,
      actionButtonInputView, hintInputView, standUpInputView, bendDownInputView, hidingPlaceInputView,
      exitHidingPlaceInputView, pauseGameInputView, openDiaryInputView, trapInputView, cheaterInputView;
  Engine::Ref<Views::IItemInfoView> itemInfoView;

 private:
  mutable std::vector<Views::View*> inputViewList;
};

}  // namespace Orvalis::Game::Input
