#pragma once
// A triangle mesh: its own `mesh` or, without one, its object's MeshFilter mesh, baked when the
// collider is enabled (or given a new mesh). Raycasts hit the side the triangles face; contacts
// and sweeps work on both sides. On a Rigidbody it follows the body like a kinematic part, and a
// dynamic body cannot carry it: that is reported once and the mesh only follows. Without any
// mesh the collider stays out of the world and says so.
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/render/mesh/Mesh.h"

namespace Engine {

template <class T>
class TypeBuilder;


class MeshCollider final : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> value);

  // The nearest point of the surface (a closed mesh's inside is not told apart).
  glm::vec3 ClosestPoint(glm::vec3 position) const override;

  static void Reflect(TypeBuilder<MeshCollider>& t);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) override;
  glm::vec3 LocalCenter() const override { return glm::vec3(0.0f); }
  void Validate() override;

 private:
  struct Baked;
  const Mesh* SourceMesh() const;

  std::shared_ptr<Mesh> mesh;
  std::unique_ptr<Baked> baked;
  bool rebake = true;
};

}  // namespace Engine
