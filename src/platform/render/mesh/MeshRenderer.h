#pragma once
// Draws its object's mesh with its shared materials, one per sub-mesh; the headless model keeps
// the list for tools and game code to read and change. Entries may be empty.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/mesh/Material.h"

namespace Engine {

template <class T>
class TypeBuilder;

class MeshRenderer final : public Component {
 public:
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return sharedMaterials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) { sharedMaterials = std::move(value); }
  // The first shared material, or null.
  std::shared_ptr<Material> SharedMaterial() const;
  // Replaces the first shared material (adds it to an empty list).
  void SetSharedMaterial(std::shared_ptr<Material> value);

  static void Reflect(TypeBuilder<MeshRenderer>& t);

 private:
  std::vector<std::shared_ptr<Material>> sharedMaterials;
};

}  // namespace Engine
