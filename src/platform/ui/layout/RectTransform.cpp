/*
 * Keeps two descriptions of a position in step: anchoredPosition, measured from the anchors, and
 * the Transform's local position. Sync and SyncTree carry direct Transform moves into
 * anchoredPosition; WriteLocal and ApplyTree carry the layout back into the Transforms. A setter
 * that changes the rectangle adopts pending moves first, then changes its field, then writes the
 * tree, since writing first would erase those moves. writtenLocal remembers the last position both
 * sides agreed on and is how a direct move is noticed. This state is mutable because const readers
 * such as Rect also synchronise.
 */
#include "platform/ui/layout/RectTransform.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/reflection/Reflection.h"

namespace Engine {
namespace {
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
glm::vec2 XY(glm::vec3 v) { return {v.x, v.y}; }
}  // namespace

bool RectTransform::Usable(glm::vec2 value, const char* field) const {
  if (Finite(value)) return true;
  Debug::LogWarning(fmt::format("RectTransform '{}': '{}' is not a finite vector; keeping it", transform().Path(), field));
  return false;
}

void RectTransform::Awake() {
  // Level data writes the fields directly: repair what cannot be laid out, then lay out.
  const auto repair = [&](glm::vec2& value, glm::vec2 fallback, const char* field) {
    if (Finite(value)) return;
    Debug::LogWarning(fmt::format("RectTransform '{}': '{}' is not a finite vector; using ({}, {})",
                                  transform().Path(), field, fallback.x, fallback.y));
    value = fallback;
  };
  repair(anchorMin, glm::vec2(0.5f), "anchorMin");
  repair(anchorMax, glm::vec2(0.5f), "anchorMax");
  repair(pivot, glm::vec2(0.5f), "pivot");
  repair(sizeDelta, glm::vec2(100.0f), "sizeDelta");
  repair(anchoredPosition, glm::vec2(0.0f), "anchoredPosition");
  // Sync brings the ancestors up to date first, since this position is measured in the parent's
  // rectangle; ApplyTree then places the children in the repaired rectangle.
  Sync();
  ApplyTree();
}

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = transform().Parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The point in the parent's local space from which anchoredPosition is measured: the pivot's
// fraction of the way between the anchors. In a 200x100 parent with a centred pivot, the area
// starts at (-100, -50), so both anchors at (1, 1) give (100, 50). Without a parent rectangle it
// is zero, and anchoredPosition equals the local position.
glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {0.0f, 0.0f};
  const Engine::Rect area = parent->Rect();
  return area.Min() + area.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

// Works from the top down, because each anchor reference depends on the parent's rectangle. Only
// the topmost rectangle asks its canvas to drive it.
void RectTransform::Sync() const {
  if (const RectTransform* parent = ParentRect()) {
    parent->Sync();
  } else if (Canvas* canvas = GetComponent<Canvas>()) {
    canvas->DriveIfStale();
  }
  SyncSelf();
}

void RectTransform::SyncSelf() const {
  // Before the first layout writtenLocal means nothing, so the fields win over whatever position
  // the Transform holds.
  if (!laidOut) {
    WriteLocal();
    return;
  }
  const glm::vec2 local = XY(transform().LocalPosition());
  // The comparison is exact: a difference in x or y counts as a direct move. With a reference of
  // (100, 50), a Transform moved to (130, 40) yields an anchoredPosition of (30, -10).
  if (local == writtenLocal) return;
  anchoredPosition = local - AnchorReference();
  writtenLocal = local;
}

// Parents are adopted before children. The walk stops at a child without a RectTransform, which
// matches ParentRect looking only at the immediate parent.
void RectTransform::SyncTree() const {
  SyncSelf();
  const Transform& t = transform();
  for (size_t i = 0; i < t.ChildCount(); ++i)
    if (auto* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>()) child->SyncTree();
}

void RectTransform::WriteLocal() const {
  Transform& t = transform();
  const glm::vec3 local = t.LocalPosition();
  const glm::vec2 wanted = AnchorReference() + anchoredPosition;
  // Depth is not part of the layout, so z is kept. An unchanged position is not written again, but
  // it is still recorded below so that the next SyncSelf sees no move.
  if (XY(local) != wanted) t.SetLocalPosition({wanted.x, wanted.y, local.z});
  writtenLocal = wanted;
  laidOut = true;
}

void RectTransform::ApplyTree() const {
  WriteLocal();
  const Transform& t = transform();
  for (size_t i = 0; i < t.ChildCount(); ++i)
    if (auto* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>()) child->ApplyTree();
}

void RectTransform::ForceUpdateRectTransforms() {
  Sync();
  SyncTree();
  ApplyTree();
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
  if (!Usable(value, "anchorMin")) return;
  // Moves made directly on this object or below it must be adopted while the old anchors still
  // hold. Later they would be measured from a different reference, or overwritten by ApplyTree.
  // The setters below follow the same order.
  Sync();
  SyncTree();
  anchorMin = value;
  ApplyTree();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
  if (!Usable(value, "anchorMax")) return;
  Sync();
  SyncTree();
  anchorMax = value;
  ApplyTree();
}

void RectTransform::SetPivot(glm::vec2 value) {
  if (!Usable(value, "pivot")) return;
  Sync();
  SyncTree();
  pivot = value;
  ApplyTree();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
  if (!Usable(value, "sizeDelta")) return;
  Sync();
  SyncTree();
  sizeDelta = value;
  ApplyTree();
}

glm::vec2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  if (!Usable(value, "anchoredPosition")) return;
  Sync();
  anchoredPosition = value;
  WriteLocal();  // the children sit in this rectangle, which has not changed
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta * pivot; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta * (glm::vec2(1.0f) - pivot); }

// Moves the lower left corner and leaves the upper right one in place. With sizeDelta 100, pivot
// 0.5 and anchoredPosition 0, moving the offset from -50 to -30 is a change of 20: sizeDelta
// becomes 80 and anchoredPosition 10, so OffsetMax stays 10 + 40 = 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
  if (!Usable(value, "offsetMin")) return;
  const glm::vec2 change = value - OffsetMin();
  Sync();
  SyncTree();
  sizeDelta -= change;
  anchoredPosition += change * (glm::vec2(1.0f) - pivot);
  ApplyTree();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  if (!Usable(value, "offsetMax")) return;
  const glm::vec2 change = value - OffsetMax();
  Sync();
  SyncTree();
  sizeDelta += change;
  // The mirror case: growing by the change pushes the lower edge out by change * pivot, and this
  // shift takes it back.
  anchoredPosition += change * pivot;
  ApplyTree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  if (!std::isfinite(size)) {
    Debug::LogWarning(fmt::format("RectTransform '{}': size {} is not finite; keeping it", transform().Path(), size));
    return;
  }
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const RectTransform* parent = ParentRect();
  const float parentSize = parent ? parent->Rect().Size()[i] : 0.0f;
  glm::vec2 delta = sizeDelta;
  // Subtracts what the anchors already span: in a parent 200 wide with anchors at 0.25 and 0.75, a
  // size of 150 needs a delta of 150 - 100 = 50.
  delta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
  SetSizeDelta(delta);
}

// The size builds on the parent's, recursively up to the top. Anchors 0 and 1 in a parent 200 wide
// with a sizeDelta of -20 give 180, starting at -90 for a centred pivot. The size is not clamped;
// a negative one contains no point.
Engine::Rect RectTransform::Rect() const {
  Sync();
  const RectTransform* parent = ParentRect();
  const glm::vec2 parentSize = parent ? parent->Rect().Size() : glm::vec2(0.0f);
  const glm::vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
  const glm::vec2 min = -pivot * size;
  return {min.x, min.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  const Engine::Rect r = Rect();
  return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
          glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  std::array<glm::vec3, 4> corners = GetLocalCorners();
  const glm::mat4 toWorld = transform().LocalToWorldMatrix();
  for (auto& c : corners) c = glm::vec3(toWorld * glm::vec4(c, 1.0f));
  return corners;
}

void RectTransform::Drive(glm::vec2 size, glm::vec3 worldPosition, float scale) {
  // Adopts moves of the children before the rectangle they are measured in changes.
  SyncTree();
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(0.0f);
  pivot = glm::vec2(0.5f);
  sizeDelta = size;
  Transform& t = transform();
  t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  const Transform* parent = t.Parent();
  const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
  glm::vec3 local(scale);
  // Dividing by the parent's scale makes the world scale come out as requested; an axis where the
  // parent's scale is zero keeps the undivided value.
  for (int i = 0; i < 3; ++i)
    if (parentScale[i] != 0.0f) local[i] = scale / parentScale[i];
  t.SetLocalScale(local);
  t.SetPosition(worldPosition);
  // Reads back the local position that the world position produced and records it as written, so
  // the next Sync does not take it for a direct move.
  const glm::vec2 placed = XY(t.LocalPosition());
  anchoredPosition = placed - AnchorReference();
  writtenLocal = placed;
  laidOut = true;
  for (size_t i = 0; i < t.ChildCount(); ++i)
    if (auto* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>()) child->ApplyTree();
}

void Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

BRASK_REGISTER_COMPONENT(RectTransform);

}  // namespace Engine
