#pragma once
// Once a copy exists, the copied object stops showing the meshes of `meshFilters`: each holder's
// mesh is set to none. Holders that have been destroyed are skipped.
#include <vector>

#include "core/utils/OnCopied.h"
#include "platform/core/Ref.h"
#include "platform/render/mesh/MeshFilter.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Utils {

class HideMeshesOnCopied final : public OnCopied {
 public:
  void DoOnCopied() override;

  static void Reflect(Engine::TypeBuilder<HideMeshesOnCopied>& t);

 private:
  // Authored field.
  std::vector<Engine::Ref<Engine::MeshFilter>> meshFilters;
};

}  // namespace Orvalis::Utils
