#pragma once
// A sphere of `radius` centred on `center` (local space). Under non-uniform scale the largest
// axis scales the radius.
#include "platform/physics/Collider.h"

namespace Engine {

template <class T>
class TypeBuilder;


class SphereCollider final : public Collider {
 public:
  glm::vec3 Center() const { return center; }
  void SetCenter(glm::vec3 value);
  float Radius() const { return radius; }
  // A negative or non-finite radius is reported and the previous one kept.
  void SetRadius(float value);

  glm::vec3 ClosestPoint(glm::vec3 position) const override;

  static void Reflect(TypeBuilder<SphereCollider>& t);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) override;
  glm::vec3 LocalCenter() const override { return center; }
  void Validate() override;

 private:
  float WorldRadius() const;

  glm::vec3 center{0.0f};
  float radius = 0.5f;
};

}  // namespace Engine
