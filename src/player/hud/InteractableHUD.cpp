/*
 * Builds an anchor, registers it with the preview and relays its trigger contacts as events.
 * Create adds the components and then calls Initialize, which fills in the state before
 * registering. From then on a view can be attached through SetHUD, and OnDestroy takes back both
 * the registration and that view.
 */
#include "player/hud/InteractableHUD.h"

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "player/hud/IHUD.h"
#include "player/hands/IItemsInteractorPreview.h"

namespace Orvalis::Game::Player {

// The pointer leads into this component and is good only while the anchor lives. The cast is
// needed because a const method has to return a mutable sprite.
Engine::Sprite* InteractableHUD::Icon() const { return icon ? const_cast<Engine::Sprite*>(&icon) : nullptr; }

InteractableHUD& InteractableHUD::Create(Engine::GameObject& marked, Engine::Transform& parent,
                                         glm::vec3 colliderSize, IItemsInteractorPreview* preview,
                                         Engine::Sprite icon, Interaction::ISelectable* selectable,
                                         bool localOffset, glm::vec3 offset, bool displaySinceStart,
                                         bool needsInteractable) {
  Engine::GameObject& anchor = Engine::GameObject::Create("HUDInteractableChild_" + marked.Name(), &parent);
  auto& hud = anchor.AddComponent<InteractableHUD>();
  // Kinematic, so that gravity and forces do not pull the anchor away from its parent.
  anchor.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  // The box has to be added before Initialize, which looks up the collider once and keeps it.
  anchor.AddComponent<Engine::BoxCollider>().SetSize(colliderSize);
  hud.Initialize(preview, std::move(icon), selectable, localOffset, offset, displaySinceStart, needsInteractable);
  return hud;
}

void InteractableHUD::Initialize(IItemsInteractorPreview* preview, Engine::Sprite newIcon,
                                 Interaction::ISelectable* newSelectable, bool localOffset, glm::vec3 offset,
                                 bool displaySinceStart, bool needs) {
  icon = std::move(newIcon);
  interactionPreview = preview;
  selectable = newSelectable;
  needsInteractable = needs;
  previewEnabled = displaySinceStart;
  Engine::Transform& self = transform();
  // Starting from the parent's origin makes the offset the whole distance. In the world-space
  // branch, a parent at (2, 0, 0) and an offset of (0, 1, 0) put the anchor at (2, 1, 0), however
  // the parent is turned.
  self.SetLocalPosition(glm::vec3(0.0f));
  if (localOffset)
    self.SetLocalPosition(self.LocalPosition() + self.TransformVector(offset));
  else
    self.SetPosition(self.Position() + offset);
  const int layer = Engine::LayerMask::NameToLayer("HUD");
  // A negative index means that no such layer was found; the object then keeps the layer it has.
  if (layer >= 0) gameObject().SetLayer(layer);
  col = GetComponent<Engine::Collider>();
  // Registration comes last because it hands out this anchor, whose icon, flags and collider must
  // be set by then.
  if (IItemsInteractorPreview* target = interactionPreview.Get()) target->AddNewInteractable(this, Icon());
}

void InteractableHUD::OnTriggerEnter(Engine::Collider& other) {
  if (other.IsTrigger()) OnEnterInteractZone.Raise(this);
}

void InteractableHUD::OnTriggerExit(Engine::Collider& other) {
  if (other.IsTrigger()) OnExitInteractZone.Raise(this);
}

void InteractableHUD::OnDestroy() {
  // The anchor leaves the preview before its view is destroyed, so the preview does not list an
  // anchor whose view is already going.
  if (IItemsInteractorPreview* target = interactionPreview.Get()) target->RemoveInteractable(this);
  // The view is held by interface, so the cast is needed to reach its game object; with no view it
  // yields null and nothing is destroyed.
  if (auto* view = dynamic_cast<Engine::Component*>(hud)) Engine::Destroy(view->gameObject());
  hud = nullptr;
}

}  // namespace Orvalis::Game::Player
