#pragma once
// Position, rotation and scale of a GameObject relative to its parent, with world-space accessors.
// Euler angles are in degrees, applied Z, then X, then Y (so yaw is outermost), and read
// back in [0, 360). The world matrix, its inverse, the world rotation and the lossy scale are kept
// once computed, until this transform or one above it changes; they hold exactly what computing
// them afresh would give.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace Engine {

class GameObject;

class Transform final : public Component {
 public:
  glm::vec3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(glm::vec3 value);
  glm::quat LocalRotation() const { return localRotation; }
  void SetLocalRotation(glm::quat value);
  glm::vec3 LocalScale() const { return localScale; }
  void SetLocalScale(glm::vec3 value);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 Position() const;
  void SetPosition(glm::vec3 value);
  glm::quat Rotation() const;
  void SetRotation(glm::quat value);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
  glm::vec3 LossyScale() const;

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 p) const;
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  glm::vec3 TransformDirection(glm::vec3 d) const;
  glm::vec3 InverseTransformDirection(glm::vec3 d) const;
  glm::vec3 TransformVector(glm::vec3 v) const;
  glm::vec3 InverseTransformVector(glm::vec3 v) const;

  void Translate(glm::vec3 delta, bool relativeToSelf = true);
  void Rotate(glm::vec3 eulerDegrees, bool relativeToSelf = true);
  void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));

  Transform* Parent() const { return parent; }
  Transform& Root();
  // Moves this object under `newParent` (nullptr: to its scene's root). With worldPositionStays the
  // world pose is kept, otherwise the local one. Cycles are refused.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  size_t ChildCount() const { return children.size() - detachedChildren; }
  Transform* GetChild(size_t index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // A child by name, or by a slash-separated path of names below this one.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  // Names from the root down, joined with '/'.
  std::string Path() const;

  static glm::quat EulerToQuat(glm::vec3 degrees);
  static glm::vec3 QuatToEuler(glm::quat rotation);

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Scene;

  // Forgets the kept world values of this transform and everything below it. A transform that
  // has nothing kept has nothing kept below it either (a value below is computed from the one
  // above), so the walk stops there.
  void SetDirty();

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  enum : uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8 };
  mutable uint8_t kept = 0;
  mutable glm::mat4 world{1.0f};
  mutable glm::mat4 worldInverse{1.0f};
  mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 lossyScale{1.0f};
  Transform* parent = nullptr;
  std::vector<Transform*> children;
  // Ownership of the child objects lives beside the raw child list, in the same order.
  std::vector<std::shared_ptr<GameObject>> ownedChildren;
  // Children destroyed in the current destroy pass, still in the lists until the pass ends (one
  // compaction instead of one erase each); every accessor skips them.
  size_t detachedChildren = 0;
};

}  // namespace Engine
