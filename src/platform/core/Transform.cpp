/*
 * Keeps the local pose as the stored truth and derives world values from it on demand, each
 * computed from the parent's value and remembered in a bit of `kept`. Setters in world space
 * convert into the parent's space, store the local part and call SetDirty, which clears the
 * remembered values downwards. Hierarchy edits change the raw child list and the owning list
 * together, by the same index. Code that changes a local value or the parent has to call SetDirty
 * afterwards, or stale world values are answered.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Engine {
namespace {
// fmod keeps the sign, so -90 becomes 270 after adding a turn. Values within 1e-4 of a full turn
// snap to 0, so a rounding error just below zero reads as 0 and not as nearly 360.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Reads the angles from the matrix of the Y * X * Z product, where row 1, column 2 holds -sin(x).
// The clamp keeps rounding from pushing asin outside its domain, which would give NaN.
glm::vec3 Transform::QuatToEuler(glm::quat q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm indexes columns first; the lambda allows the usual row, column order.
  auto R = [&](int row, int col) { return m[col][row]; };
  const float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    // With the pitch at about 90 or -90 degrees, yaw and roll turn about the same axis and cannot
    // be told apart. The whole turn goes to yaw: (90, 30, 10) reads back as about (90, 20, 0), the
    // same orientation.
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::SetDirty() {
  if (kept == 0) return;
  kept = 0;
  for (Transform* child : children) child->SetDirty();
}

void Transform::SetLocalPosition(glm::vec3 value) {
  localPosition = value;
  SetDirty();
}
void Transform::SetLocalRotation(glm::quat value) {
  localRotation = glm::normalize(value);
  SetDirty();
}
void Transform::SetLocalScale(glm::vec3 value) {
  localScale = value;
  SetDirty();
}
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  localRotation = EulerToQuat(degrees);
  SetDirty();
}

// A point is scaled, then rotated, then moved, then taken through the parent. Asking the parent
// through its own accessor leaves its value kept as well, which SetDirty's early stop depends on.
glm::mat4 Transform::LocalToWorldMatrix() const {
  if (!(kept & kMatrix)) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    world = parent ? parent->LocalToWorldMatrix() * local : local;
    kept |= kMatrix;
  }
  return world;
}
glm::mat4 Transform::WorldToLocalMatrix() const {
  if (!(kept & kInverse)) {
    worldInverse = glm::inverse(LocalToWorldMatrix());
    kept |= kInverse;
  }
  return worldInverse;
}

// Only the parent's matrix is needed, as a transform's own rotation and scale do not move its
// origin.
glm::vec3 Transform::Position() const {
  return parent ? parent->TransformPoint(localPosition) : localPosition;
}
void Transform::SetPosition(glm::vec3 value) {
  localPosition = parent ? parent->InverseTransformPoint(value) : value;
  SetDirty();
}
glm::quat Transform::Rotation() const {
  // Kept for a root too: a child's kept value must never outlive its parent's.
  if (!(kept & kRotation)) {
    worldRotation = parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
    kept |= kRotation;
  }
  return worldRotation;
}
// Solves parent * local = value for the local rotation: under a parent at yaw 90, asking for yaw
// 120 stores yaw 30.
void Transform::SetRotation(glm::quat value) {
  value = glm::normalize(value);
  localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * value) : value;
  SetDirty();
}
glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}
// Multiplies scales axis by axis and ignores rotation, so it is only approximate where a rotated
// child sits under an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
  if (!(kept & kScale)) {
    lossyScale = parent ? parent->LossyScale() * localScale : localScale;
    kept |= kScale;
  }
  return lossyScale;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Directions are only rotated and keep their length. The vector versions below also apply scale,
// and their w of 0 drops the translation that points receive with w = 1.
glm::vec3 Transform::TransformDirection(glm::vec3 d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const { return glm::inverse(Rotation()) * d; }
glm::vec3 Transform::TransformVector(glm::vec3 v) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(v, 0.0f));
}
glm::vec3 Transform::InverseTransformVector(glm::vec3 v) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(v, 0.0f));
}

// The delta is in world units in both modes: relativeToSelf turns it to this transform's axes but
// does not scale it.
void Transform::Translate(glm::vec3 delta, bool relativeToSelf) {
  SetPosition(Position() + (relativeToSelf ? TransformDirection(delta) : delta));
}
// Multiplying on the right turns about the transform's own axes, on the left about the world's.
void Transform::Rotate(glm::vec3 eulerDegrees, bool relativeToSelf) {
  const glm::quat q = EulerToQuat(eulerDegrees);
  if (relativeToSelf) {
    localRotation = glm::normalize(localRotation * q);
    SetDirty();
  } else {
    SetRotation(q * Rotation());
  }
}
// Swings the position around the point, then turns the object by the same amount. About the origin
// and the Y axis, 90 degrees take (1, 0, 0) to (0, 0, -1). The axis must not be zero, since
// normalizing it would give NaN.
void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}
void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 dir = target - Position();
  // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

// The walk starts at this transform, so it counts as its own child; SetParent thereby also refuses
// an object as its own parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Debug::LogError(fmt::format("SetParent: {} cannot become a child of its own descendant", gameObject().Name()));
    return;
  }
  GameObject& object = gameObject();
  // World pose and active state are read before any link changes, as afterwards they would be
  // computed through the new parent.
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();
  const bool wasActive = object.ActiveInHierarchy();

  // Holds a reference while the object is in neither owner's list; without it, erasing the old
  // entry could destroy the object in the middle of the move.
  std::shared_ptr<GameObject> keep;
  if (parent) {
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    const size_t index = static_cast<size_t>(it - parent->children.begin());
    keep = parent->ownedChildren[index];
    parent->children.erase(it);
    parent->ownedChildren.erase(parent->ownedChildren.begin() + static_cast<long>(index));
  } else if (object.scene) {
    auto& roots = object.scene->roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; });
    if (it != roots.end()) {
      keep = *it;
      roots.erase(it);
    }
  }
  if (!keep) keep = std::static_pointer_cast<GameObject>(object.shared_from_this());

  parent = newParent;
  // The kept world values came through the old parent.
  SetDirty();
  // Without a new parent the object stays in its present scene and joins the end of its roots.
  Scene* newScene = newParent ? newParent->gameObject().scene : object.scene;
  if (newParent) {
    newParent->children.push_back(this);
    newParent->ownedChildren.push_back(keep);
  } else if (newScene) {
    newScene->roots.push_back(keep);
  }
  if (newScene != object.scene)
    object.VisitHierarchy([&](GameObject& go) { go.scene = newScene; });

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Divides out the new parent's scale on each axis: a world scale of 2 under a parent of 4
    // becomes 0.5. An axis where the parent's scale is 0 cannot be divided and takes the world
    // scale itself.
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    SetDirty();
  }
  // Moving between active and inactive parents can change this object's effective state. The
  // runtime is told last, when links, scene and pose are final.
  const bool nowActive = object.ActiveInHierarchy();
  if (!wasActive && nowActive) Runtime::Current().OnActivated(object);
  else if (wasActive && !nowActive) Runtime::Current().OnDeactivated(object);
}

// While destroyed children are still listed, the index counts only the remaining ones: with A, a
// detached B and C, index 1 answers C. An index past the end answers null.
Transform* Transform::GetChild(size_t index) const {
  if (detachedChildren == 0) return index < children.size() ? children[index] : nullptr;
  for (Transform* child : children) {
    if (child->gameObject().detachPending) continue;
    if (index-- == 0) return child;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (parent) {
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
  }
  if (const Scene* scene = gameObject().scene) {
    const auto& roots = scene->roots;
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == &gameObject()) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  // Taken once, before either list changes, so that both lists move the same entry and stay
  // paired.
  const int current = GetSiblingIndex();
  auto move = [&](auto& list) {
    const int last = static_cast<int>(list.size()) - 1;
    // The target is the position after removal: in A, B, C, D, moving A to 2 gives B, C, A, D.
    // Out-of-range values go to the nearest end.
    const int target = std::clamp(index, 0, last);
    auto item = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, std::move(item));
  };
  if (parent) {
    move(parent->children);
    move(parent->ownedChildren);
  } else if (Scene* scene = gameObject().scene) {
    move(scene->roots);
  }
}

// Descends one name at a time, taking the first match at each level without going back to try a
// later sibling of the same name. An empty path answers this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : node->children)
      if (child->gameObject().Name() == head && (node->detachedChildren == 0 || !child->gameObject().detachPending)) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<Transform*>(node);
}

std::string Transform::Path() const {
  std::string path = gameObject().Name();
  for (const Transform* t = parent; t; t = t->parent) path = t->gameObject().Name() + "/" + path;
  return path;
}

}  // namespace Engine
