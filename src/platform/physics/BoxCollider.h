#pragma once
// A box of `size` centred on `center`, both in its object's local space.
#include "platform/physics/Collider.h"

namespace Engine {

template <class T>
class TypeBuilder;


class BoxCollider final : public Collider {
 public:
  glm::vec3 Center() const { return center; }
  void SetCenter(glm::vec3 value);
  glm::vec3 Size() const { return size; }
  // A negative or non-finite size is reported and the previous one kept.
  void SetSize(glm::vec3 value);

  glm::vec3 ClosestPoint(glm::vec3 position) const override;

  static void Reflect(TypeBuilder<BoxCollider>& t);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) override;
  glm::vec3 LocalCenter() const override { return center; }
  void Validate() override;

 private:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
};

}  // namespace Engine
