/*
 * Holds an object's selected state and passes each change to its IOnSelect components and then to
 * a virtual hook, where the variants swap a material or write a log line. Select and Unselect
 * return at once when the state is already the wanted one. Awake fills the cached parts and
 * colliders that the getters hand out, and Inject must precede the first selection, whose
 * responses take a token from the provider.
 */
#include "interaction/Selectable.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "interaction/IInteractable.h"
#include "interaction/items/IConsumable.h"
#include "interaction/items/IGrabbable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "responses/IOnSelect.h"

namespace Orvalis::Game::Interaction {

void Selectable::Inject(Engine::Resolver& r) { ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>(); }

void Selectable::Awake() {
  mTransform = &transform();
  interactable = GetComponent<IInteractable>();
  grabbable = GetComponent<IGrabbable>();
  consumable = GetComponent<IConsumable>();
  builtColliders.clear();
  // Authored colliders win: if one of two entries is set, the list holds that one and the children
  // are not searched. The search runs when no entry yields a collider.
  for (const auto& collider : colliders)
    if (Engine::Collider* c = collider.Get()) builtColliders.push_back(c);
  if (builtColliders.empty()) {
    builtColliders = gameObject().GetComponentsInChildren<Engine::Collider>(false);
    if (builtColliders.empty()) Engine::Debug::Log("El selectable " + gameObject().Name() + " no tiene colliders");
  }
}

Engine::Sprite* Selectable::InteractIcon() const {
  // The cast lets this const getter hand out the mutable pointer its interface asks for. It points
  // into this component, so it must not be kept beyond the component's life.
  return interactIconSprite ? const_cast<Engine::Sprite*>(&interactIconSprite) : nullptr;
}

bool Selectable::IsActive() const { return gameObject().ActiveSelf(); }

void Selectable::Select() {
  if (Selected()) return;
  // Raised before the responses start, so a response that calls Select again is stopped by the
  // check above.
  SetSelected(true);
  for (IOnSelect* response : gameObject().GetComponents<IOnSelect>()) response->DoOnSelect(ctProvider->GetToken()).Forget();
  ItemResponseToSelect();
}

void Selectable::Unselect() {
  if (!Selected()) return;
  for (IOnSelect* response : gameObject().GetComponents<IOnSelect>())
    response->DoOnUnselect(ctProvider->GetToken()).Forget();
  // Lowered after the unselect responses have been started, the reverse of the order in Select.
  SetSelected(false);
  ItemResponseToUnselect();
  if (interactable) interactable->StopInteraction();
}

void SelectableChangeMaterial::ItemResponseToSelect() {
  if (Engine::MeshRenderer* renderer = itemRenderer.Get()) renderer->SetSharedMaterial(highlightMaterial);
}

// Puts back the authored default, not the material the renderer had before selection, so a
// material assigned elsewhere does not survive a select and unselect.
void SelectableChangeMaterial::ItemResponseToUnselect() {
  if (Engine::MeshRenderer* renderer = itemRenderer.Get()) renderer->SetSharedMaterial(defaultMaterial);
}

void SelectableWithOutline::ItemResponseToSelect() { Engine::Debug::Log("Outline"); }
void SelectableWithOutline::ItemResponseToUnselect() { Engine::Debug::Log("Not outline"); }

void Selectable::Reflect(Engine::TypeBuilder<Selectable>& t) {
  t.Field("itemName", &Selectable::itemName)
      .Field("interactIconSprite", &Selectable::interactIconSprite)
      .Field("colliders", &Selectable::colliders);
}

void SelectableChangeMaterial::Reflect(Engine::TypeBuilder<SelectableChangeMaterial>& t) {
  t.Base<Selectable>()
      .Field("itemRenderer", &SelectableChangeMaterial::itemRenderer)
      .Field("defaultMaterial", &SelectableChangeMaterial::defaultMaterial)
      .Field("highlightMaterial", &SelectableChangeMaterial::highlightMaterial);
}

void SelectableWithOutline::Reflect(Engine::TypeBuilder<SelectableWithOutline>& t) { t.Base<Selectable>(); }

BRASK_REGISTER_COMPONENT(Selectable);
BRASK_REGISTER_COMPONENT(SelectableChangeMaterial);
BRASK_REGISTER_COMPONENT(SelectableWithOutline);

}  // namespace Orvalis::Game::Interaction
