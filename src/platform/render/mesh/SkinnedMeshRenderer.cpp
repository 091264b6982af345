/*
 * Keeps the blend shape weights in one vector whose length is the shape count, so both accessors
 * check an index against that length.
 */
#include "platform/render/mesh/SkinnedMeshRenderer.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

// A negative count becomes 0. Shrinking drops the last weights; growing keeps the existing ones.
void SkinnedMeshRenderer::SetBlendShapeCount(int count) { blendShapeWeights.resize(count < 0 ? 0 : count, 0.0f); }

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= BlendShapeCount()) return 0.0f;
  return blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float value) {
  // The index is checked while still signed, since a negative one cast to size_t would become
  // huge.
  if (index < 0 || index >= BlendShapeCount()) {
    Debug::LogWarning(fmt::format("{}: blend shape {} does not exist (the mesh has {})", Name(), index,
                                  BlendShapeCount()));
    return;
  }
  blendShapeWeights[static_cast<size_t>(index)] = value;
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

BRASK_REGISTER_COMPONENT(SkinnedMeshRenderer);

}  // namespace Engine
