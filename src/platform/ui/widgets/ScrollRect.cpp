/*
 * No scroll position is stored: it is worked out from the world-space boxes of content and
 * viewport whenever it is asked for. Drags and SetNormalizedPosition both become a world offset
 * for MoveContent, which limits it, converts it to the parent's units, moves the content and
 * reports the new position. A drag moves the content only after OnBeginDrag has accepted it.
 */
#include "platform/ui/widgets/ScrollRect.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/layout/RectTransform.h"

namespace Engine {

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* view = viewport.Get()) return view;
  return GetComponent<RectTransform>();
}

// Takes the smallest upright box around the corners, so a rotated rectangle is measured by its
// enclosing box.
ScrollRect::Bounds ScrollRect::WorldBounds(const RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  Bounds bounds{glm::vec2(corners[0]), glm::vec2(corners[0])};
  for (const glm::vec3& corner : corners) {
    bounds.min = glm::min(bounds.min, glm::vec2(corner));
    bounds.max = glm::max(bounds.max, glm::vec2(corner));
  }
  return bounds;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
  RectTransform* moving = content.Get();
  RectTransform* view = Viewport();
  if (!moving || !view) return glm::vec2(0.0f);
  const Bounds c = WorldBounds(*moving), v = WorldBounds(*view);
  glm::vec2 position(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    // The range is how far the content exceeds the viewport. Content from -50 to 250 in a viewport
    // from 0 to 100 has a range of 200 and a position of 50 / 200 = 0.25.
    const float range = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
    if (range > 0.0f) position[axis] = std::clamp((v.min[axis] - c.min[axis]) / range, 0.0f, 1.0f);
  }
  return position;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  RectTransform* moving = content.Get();
  RectTransform* view = Viewport();
  if (!moving || !view) return;
  const Bounds c = WorldBounds(*moving), v = WorldBounds(*view);
  glm::vec2 offset(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float range = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
    if (range <= 0.0f) continue;
    // The inverse of NormalizedPosition: with the viewport's lower edge at 0 and a range of 200, a
    // value of 0.25 puts the content's lower edge at -50.
    const float wantedMin = v.min[axis] - std::clamp(value[axis], 0.0f, 1.0f) * range;
    offset[axis] = wantedMin - c.min[axis];
  }
  MoveContent(offset);
}

void ScrollRect::MoveContent(glm::vec2 offset) {
  RectTransform* moving = content.Get();
  RectTransform* view = Viewport();
  if (!moving || !view) return;
  const Bounds c = WorldBounds(*moving), v = WorldBounds(*view);
  const bool allowed[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    const float range = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
    // The range test also keeps the clamp below valid: its upper bound exceeds its lower one by
    // exactly the range. Content from -50 to 250 over a viewport from 0 to 100 may move by -150 to
    // 50.
    if (!allowed[axis] || range <= 0.0f) {
      offset[axis] = 0.0f;
      continue;
    }
    // The content's lower edge stays at or below the viewport's, its upper edge at or above.
    offset[axis] = std::clamp(offset[axis], v.max[axis] - c.max[axis], v.min[axis] - c.min[axis]);
  }
  // Pushing against an edge ends here, without an event.
  if (offset == glm::vec2(0.0f)) return;
  // World offsets become the parent's units (a scaled canvas).
  glm::vec2 scale(1.0f);
  if (Transform* parent = moving->transform().Parent()) scale = glm::vec2(parent->LossyScale());
  // A parent flattened to zero scale would make the division below meaningless.
  if (scale.x == 0.0f || scale.y == 0.0f) return;
  moving->SetAnchoredPosition(moving->AnchoredPosition() + offset / scale);
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.Button() != InputButton::Left || !IsActiveAndEnabled()) return;
  dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  // The flag stays off when the drag began with another button or while inactive, and OnDisable
  // drops it in mid-drag.
  if (!dragging || eventData.Button() != InputButton::Left) return;
  MoveContent(eventData.Delta());
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical);
}

BRASK_REGISTER_COMPONENT(ScrollRect);

}  // namespace Engine
