#pragma once
// Holds the triangle geometry of its object, in the object's local space. Mesh colliders and the
// navigation mesh bake read it.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/mesh/Mesh.h"

namespace Engine {

class MeshFilter final : public Component {
 public:
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
  void SetMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }

  std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
