/*
 * Resolves a screen point to a selectable object and reports it as a momentary selection. The
 * player supplies both the selector and the camera, the camera gives the ray, and the physics cast
 * gives the object that is selected around the caller's event.
 */
#include "input/controls/ScreenSelection.h"

#include "interaction/ISelectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/hands/IItemsSelector.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"

namespace Orvalis::Game::Input {

bool ScreenSelection::Test(Player::IPlayer* player, glm::vec2 screenPoint, float distance, std::uint32_t layerMask,
                           Engine::Event<>& onSuccess) {
  Player::IItemsSelector* selector = player ? player->ItemsSelector() : nullptr;
  Player::IPlayerCamera* playerCamera = player ? player->PlayerCamera() : nullptr;
  Engine::Camera* camera = playerCamera ? playerCamera->Camera() : nullptr;
  // Checked before the cast, so a missing part leaves the selection untouched.
  if (!selector || !camera) return false;
  const Engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  Engine::RaycastHit hit;
  Interaction::ISelectable* selectable = nullptr;
  if (Engine::Physics::Raycast(ray.origin, ray.direction, hit, distance, layerMask) && hit.gameObject)
    selectable = hit.gameObject->GetComponent<Interaction::ISelectable>();
  if (!selectable) {
    // A miss also clears an item that was selected before this test.
    selector->UnselectItem();
    return false;
  }
  selector->SelectItem(selectable);
  // Raised between select and unselect, so listeners run while the item is still the selected one.
  onSuccess.Raise();
  selector->UnselectItem();
  return true;
}

}  // namespace Orvalis::Game::Input
