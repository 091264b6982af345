/*
 * Turns drags into camera movement, both those on this area and those reported by the linked
 * buttons. Start subscribes to the buttons, whose events run through the same OnDrag as the area's
 * own; each handler stores the delta in input, and MoveCamera passes that to the player's camera.
 * beginningPointer links the two drag handlers so that one movement is not applied twice.
 */
#include "input/controls/GameLookInputMobile.h"

#include "input/controls/GameInputButtonView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/events/PointerEventData.h"
#include "player/camera/ICamera.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"

namespace Orvalis::Game::Input {

void GameLookInputMobile::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  player = &resolver.Resolve<Player::IPlayer>();
}

void GameLookInputMobile::Start() {
  View::Start();
  for (const auto& button : dragButtons)
    if (GameInputButtonView* b = button.Get())
      buttonDrags += b->OnDragButton.Add([this](Engine::PointerEventData& e) { OnDrag(e); });
}

void GameLookInputMobile::MoveCamera() {
  // The player is used without a check, so injection must come before the first drag; a player
  // without a camera is tolerated.
  if (Player::IPlayerCamera* camera = player->PlayerCamera()) camera->MoveCamera(input);
}

void GameLookInputMobile::OnBeginDrag(Engine::PointerEventData& eventData) {
  beginningPointer = eventData.PointerId();
  input = {eventData.Delta().x, eventData.Delta().y};
  MoveCamera();
  OnActionBegin.Raise();
}

void GameLookInputMobile::OnDrag(Engine::PointerEventData& eventData) {
  // The toolkit follows a drag's beginning with a drag event for the same movement, which the
  // beginning has already turned the camera by.
  if (beginningPointer == eventData.PointerId()) {
    // Cleared after one match, so just one event is skipped: after a beginning with x delta 4, the
    // next drag of that pointer is ignored, and a later delta of 6 at scale 0.5 moves the camera
    // by 3.
    beginningPointer.reset();
    return;
  }
  const glm::vec3 scale = canvasParent ? canvasParent->transform().LocalScale() : glm::vec3(1.0f);
  input = {eventData.Delta().x * scale.x, eventData.Delta().y * scale.y};
  MoveCamera();
}

void GameLookInputMobile::Reflect(Engine::TypeBuilder<GameLookInputMobile>& t) {
  t.Base<Views::View>()
      .Field("canvasParent", &GameLookInputMobile::canvasParent)
      .Field("dragButtons", &GameLookInputMobile::dragButtons);
}

BRASK_REGISTER_COMPONENT(GameLookInputMobile);

}  // namespace Orvalis::Game::Input
