#pragma once
// Draws its object's mesh with its shared materials, one per sub-mesh; the headless model keeps
// the list for tools and game code to read and change. Entries may be empty. While enabled it is
// in the runtime's RenderRegistry, where the frame finds it.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/mesh/Material.h"

namespace Engine {

template <class T>
class TypeBuilder;

class MeshRenderer final : public Component {
 public:
  ~MeshRenderer() override;

  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return sharedMaterials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) { sharedMaterials = std::move(value); }
  // The first shared material, or null.
  std::shared_ptr<Material> SharedMaterial() const;
  // Replaces the first shared material (adds it to an empty list).
  void SetSharedMaterial(std::shared_ptr<Material> value);

  static void Reflect(TypeBuilder<MeshRenderer>& t);
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  RenderRegistry::Entry registration;
};

}  // namespace Engine
