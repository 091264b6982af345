#pragma once
// Keeps the selectable under the crosshair selected: while it runs and the canvas root has a
// centre point, one ray a frame from the camera along its forward direction (distanceToSelect long,
// against layersToCheck) looks for a selectable on the hit body's own object (the rigid body's
// object when the collider belongs to one), never its parents or children. OnItemSelected is raised
// on every frame of a selection; a selectable whose interactable is disabled is unselected.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "player/hands/IItemsSelector.h"

namespace Engine {
class Camera;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Game::Player {

class ItemsSelector final : public Engine::Component, public IItemsSelector {
 public:
  Interaction::ISelectable* ItemSelected() const override { return itemSelected.Get(); }
  const Engine::RaycastHit& LastHit() const override { return lastHit; }
  void UnselectItem() override;
  void Begin() override { canSelect = true; }
  void Stop() override;
  void SelectItem(Interaction::ISelectable* selectable) override;

  bool CanSelect() const { return canSelect; }
  void SetPlayerCamera(Engine::Camera* value) { playerCamera = value; }
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ItemsSelector>& t);

 protected:
  void Update() override;

 private:
  Engine::Ref<Engine::Camera> playerCamera;
  float distanceToSelect = 1.0f;
  std::uint32_t layersToCheck = 0xFFFFFFFBu;  // every layer but "Ignore Raycast"
  bool debugMode = false;

  ILocalizationService* localizationService = nullptr;  // injected
  Engine::Ref<Engine::RectTransform> pointerTransform;                 // the canvas root's centre point
  Engine::Ref<Interaction::ISelectable> itemSelected;
  Engine::RaycastHit lastHit;
  bool canSelect = false;
};

}  // namespace Orvalis::Game::Player
