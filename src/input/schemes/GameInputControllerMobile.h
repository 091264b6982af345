#pragma once
// The touch scheme: on-screen buttons, a movement stick and a look area or look stick, the first
// of each found on its object or below it when it awakes. Its rewarded-video button is its
// rechargeWeaponAdView.
#include "input/controls/GameInputButtonView.h"
#include "input/schemes/ControlScheme.h"

namespace Orvalis::Game::Input {

class GameInputControllerMobile final : public ControlScheme<GameInputButtonView> {
 public:
  IGameMovementInputView* MovementInput() const override { return gameMovementInputView.Get(); }
  IGameLookInputView* LookInput() const override { return gameLookInputView.Get(); }

  // Starts hiding the item name and returns at once.
  void HideItemInfoView(Engine::CancellationToken token);

  static void Reflect(Engine::TypeBuilder<GameInputControllerMobile>& t);

 protected:
  void Awake() override;

 private:
  Engine::Ref<IGameMovementInputView> gameMovementInputView;
  Engine::Ref<IGameLookInputView> gameLookInputView;
};

}  // namespace Orvalis::Game::Input
