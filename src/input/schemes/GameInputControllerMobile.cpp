/*
 * Fills in what the touch scheme adds to the shared control scheme: Awake looks up the movement
 * and look controls by interface, so neither is a reflected field.
 */
#include "input/schemes/GameInputControllerMobile.h"

#include "input/IGameLookInputView.h"
#include "input/IGameMovementInputView.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "screens/IItemInfoView.h"

namespace Orvalis::Game::Input {

void GameInputControllerMobile::Awake() {
  View::Awake();
  gameMovementInputView = gameObject().GetComponentInChildren<IGameMovementInputView>(true);
  gameLookInputView = gameObject().GetComponentInChildren<IGameLookInputView>(true);
}

void GameInputControllerMobile::HideItemInfoView(Engine::CancellationToken token) {
  // Does nothing when the scheme has no name label.
  if (Views::IItemInfoView* info = itemInfoView.Get()) info->Hide(token).Forget();
}

void GameInputControllerMobile::Reflect(Engine::TypeBuilder<GameInputControllerMobile>& t) {
  ReflectViews(t);
  // Only the data name differs here; the value still lands in the shared rewardedVideoAdView
  // member.
  ReflectControls(t, "rechargeWeaponAdView");
}

BRASK_REGISTER_COMPONENT(GameInputControllerMobile);

}  // namespace Orvalis::Game::Input
