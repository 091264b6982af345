#pragma once
// A mesh deformed by its bones and blend shapes. The headless model keeps one weight per blend
// shape (0 to 100 by convention; any value is kept) for game code and tools to read and change.
// The mesh's shapes are `blendShapeWeights` as authored; an index outside them is written to the
// developer log as a warning and changes nothing, and reads as 0.
#include <vector>

#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class SkinnedMeshRenderer final : public Component {
 public:
  int BlendShapeCount() const { return static_cast<int>(blendShapeWeights.size()); }
  // Gives the mesh `count` shapes, new ones at weight 0.
  void SetBlendShapeCount(int count);
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float value);

  static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

 private:
  std::vector<float> blendShapeWeights;
};

}  // namespace Engine
