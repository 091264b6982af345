#pragma once
// A capsule centred on `center` (local space) along the object's X, Y or Z axis (`direction` 0, 1,
// 2). `height` is the full length, caps included; a height below twice the radius makes a sphere.
#include "platform/physics/Collider.h"

namespace Engine {

template <class T>
class TypeBuilder;


class CapsuleCollider final : public Collider {
 public:
  glm::vec3 Center() const { return center; }
  void SetCenter(glm::vec3 value);
  float Radius() const { return radius; }
  void SetRadius(float value);
  float Height() const { return height; }
  void SetHeight(float value);
  int Direction() const { return direction; }
  void SetDirection(int value);

  glm::vec3 ClosestPoint(glm::vec3 position) const override;

  static void Reflect(TypeBuilder<CapsuleCollider>& t);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) override;
  glm::vec3 LocalCenter() const override { return center; }
  void Validate() override;

 private:
  // World radius and half the length of the segment between the cap centres.
  void WorldDimensions(float& worldRadius, float& halfSegment) const;

  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
};

}  // namespace Engine
