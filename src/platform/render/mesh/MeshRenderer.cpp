/*
 * Keeps a renderer listed in the current RenderRegistry while enabled, and edits its material
 * list.
 */
#include "platform/render/mesh/MeshRenderer.h"

#include "platform/reflection/TypeRegistry.h"

namespace Engine {

// Covers a renderer destroyed while still registered, which would leave the registry a dangling
// reference.
MeshRenderer::~MeshRenderer() {
  if (registration.registry) registration.registry->Remove(*this);
}

void MeshRenderer::OnEnable() { RenderRegistry::Current().Add(*this); }

void MeshRenderer::OnDisable() {
  // The stored registry is used, not Current(), so removal does not depend on which one is
  // current.
  if (registration.registry) registration.registry->Remove(*this);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> value) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(value));
  else sharedMaterials.front() = std::move(value);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) { t.Field("sharedMaterials", &MeshRenderer::sharedMaterials); }

BRASK_REGISTER_COMPONENT(MeshRenderer);

}  // namespace Engine
