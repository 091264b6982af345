#pragma once
// An upright capsule that walks. Move slides it along what it touches instead of passing through,
// climbs steps no higher than stepOffset, treats ground steeper than slopeLimit as a wall, and
// keeps skinWidth away from surfaces (it stands that high above the ground). It collides with
// colliders, bodies and other controllers, never with triggers, though triggers see it enter.
// Physics does not move it; dynamic bodies bounce off it. Setting its Transform's position
// teleports it: the next Move starts there. A disabled controller neither moves nor blocks.
// Every contact of a Move reaches the object's components as OnControllerColliderHit, after the
// move is complete. Unusable settings are reported and the previous values kept.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"

namespace Engine {

template <class T>
class TypeBuilder;


enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class CharacterController final : public Collider {
 public:
  CharacterController();
  ~CharacterController() override;

  // Moves by `motion` (metres), sliding along obstacles; says which sides touched something. A
  // motion shorter than minMoveDistance does not move at all.
  Engine::CollisionFlags Move(glm::vec3 motion);
  // Moves horizontally at `speed` (m/s; its Y is ignored) over this frame, falling under the
  // world's gravity while airborne. True when grounded afterwards.
  bool SimpleMove(glm::vec3 speed);

  bool IsGrounded() const { return HasFlag(collisionFlags, Engine::CollisionFlags::Below); }
  Engine::CollisionFlags CollisionFlags() const { return collisionFlags; }
  // The last move's displacement over that frame's delta time.
  glm::vec3 Velocity() const { return velocity; }

  glm::vec3 Center() const { return center; }
  void SetCenter(glm::vec3 value);
  float Radius() const { return radius; }
  void SetRadius(float value);
  // The full height, caps included; never less than twice the radius.
  float Height() const { return height; }
  void SetHeight(float value);
  float SlopeLimit() const { return slopeLimit; }
  void SetSlopeLimit(float degrees);
  float StepOffset() const { return stepOffset; }
  void SetStepOffset(float value);
  float SkinWidth() const { return skinWidth; }
  void SetSkinWidth(float value);
  float MinMoveDistance() const { return minMoveDistance; }
  void SetMinMoveDistance(float value);

  glm::vec3 ClosestPoint(glm::vec3 position) const override;

  static void Reflect(TypeBuilder<CharacterController>& t);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) override;
  glm::vec3 LocalCenter() const override { return center; }
  glm::quat ShapeRotation() const override { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
  void Validate() override;

 private:
  enum class Pass { Up, Side, Down };
  struct SweepHit;
  struct Attempt {
    glm::vec3 position;
    Engine::CollisionFlags flags = Engine::CollisionFlags::None;
    bool steep = false;      // ended on ground too steep to stand on, or higher than a step
    float stepLimit = 1e30f;  // the highest ground a lifted move may end on
  };

  Attempt TryMove(glm::vec3 start, glm::vec3 motion, bool stepUp);
  float Slide(glm::vec3& position, glm::vec3 delta, Pass pass, Attempt& attempt);
  bool Sweep(glm::vec3 from, glm::vec3 to, glm::vec3 direction, SweepHit& hit) const;
  // The normal of the surface straight below a point just past `point` towards `towards`.
  bool ProbeSurface(glm::vec3 point, glm::vec3 towards, glm::vec3& normal) const;
  glm::vec3 Depenetrate(glm::vec3 position);
  void Place(glm::vec3 position);
  void DeliverHits();
  void WorldDimensions(float& worldRadius, float& halfSegment) const;

  // Authored fields.
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  float slopeLimit = 45.0f;
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;
  float minMoveDistance = 0.001f;

  Engine::CollisionFlags collisionFlags = Engine::CollisionFlags::None;
  glm::vec3 velocity{0.0f};
  glm::vec3 fallVelocity{0.0f};  // SimpleMove's gravity
  std::vector<ControllerColliderHit> hits;
  std::vector<std::shared_ptr<Object>> hitKeep;  // the touched colliders' objects, until delivered
  std::vector<ControllerColliderHit> spareHits;
  std::vector<std::shared_ptr<Object>> spareKeep;
  std::vector<Component*> spareReceivers;
  bool delivering = false;
};

}  // namespace Engine
