/*
 * Puts the authored material on a referenced renderer as its shared material, then hands the
 * interaction to the base response step and returns that step's task unchanged.
 */
#include "interaction/kinds/InteractableChangeMaterial.h"

#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"

namespace Orvalis::Game::Interaction {

Engine::Task<> InteractableChangeMaterial::ItemResponseToInteraction(Engine::CancellationToken token) {
  // An unset or destroyed renderer skips just the swap; the base responses still run.
  if (Engine::MeshRenderer* renderer = itemRenderer.Get()) renderer->SetSharedMaterial(interactedMaterial);
  return Interactable::ItemResponseToInteraction(token);
}

void InteractableChangeMaterial::Reflect(Engine::TypeBuilder<InteractableChangeMaterial>& t) {
  t.Base<Interactable>()
      .Field("itemRenderer", &InteractableChangeMaterial::itemRenderer)
      .Field("interactedMaterial", &InteractableChangeMaterial::interactedMaterial);
}

BRASK_REGISTER_COMPONENT(InteractableChangeMaterial);

}  // namespace Orvalis::Game::Interaction
