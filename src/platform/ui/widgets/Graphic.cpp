/*
 * Gives a drawn object its rectangle and decides whether a pointer hits it. The canvas and
 * rectangle are looked up on each call, not stored.
 */
#include "platform/ui/widgets/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void Graphic::Awake() {
  // Layout and hit tests need a rectangle, so one is added when the object has none.
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Graphic::SetRendererAlpha(float value) {
  // NaN would pass through the clamp, so it is ignored; infinities end at 0 or 1.
  if (std::isnan(value)) return;
  rendererAlpha = std::clamp(value, 0.0f, 1.0f);
}

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }
RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::Raycast(glm::vec2 screenPoint) const {
  if (!IsActiveAndEnabled() || !raycastTarget) return false;
  const Canvas* owner = canvas();
  // Screen points can be compared with world positions only on a screen-space canvas, so other
  // canvases are never hit here.
  if (!owner || !owner->IsScreenSpace()) return false;
  const RectTransform* rect = rectTransform();
  if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint)) return false;
  return CanvasGroup::GroupsAllowRaycasts(gameObject());
}

void Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace Engine
