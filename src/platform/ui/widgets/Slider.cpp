/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle rectangles. A
 * pointer position becomes a fraction along the slider, then a value through SetNormalizedValue,
 * and ends in Set like a value set by code. Set clamps, stores, redraws and then notifies, so
 * listeners see a slider that is already up to date. Changes to range, direction or rectangles
 * redraw even when the value stays the same.
 */
#include "platform/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"

namespace Engine {
namespace {
bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
// These directions start at the upper end of their axis, so fractions are mirrored as 1 - t.
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

void Slider::Awake() {
  // The finite tests are needed because a comparison with NaN is false and would let it through;
  // Clamp relies on ordered ends.
  if (!std::isfinite(minValue) || !std::isfinite(maxValue) || minValue > maxValue) {
    Debug::LogWarning(fmt::format("Slider '{}': range [{}, {}] is unusable; using [0, 1]", transform().Path(),
                                  minValue, maxValue));
    minValue = 0.0f;
    maxValue = 1.0f;
  }
  // Stored directly, so correcting a loaded value raises no event.
  value = Clamp(value);
  ShowValue();
}

void Slider::OnEnable() { ShowValue(); }

float Slider::Clamp(float v) const {
  // NaN would pass through std::clamp unchanged. Infinities also become minValue, even the
  // positive one.
  if (!std::isfinite(v)) v = minValue;
  v = std::clamp(v, minValue, maxValue);
  // Rounding can leave the range, hence the second clamp: in [0.4, 2.6], 2.6 rounds to 3 and
  // returns to 2, while 0.4 rounds to 0 and is raised to 1.
  if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(minValue), std::floor(maxValue));
  return v;
}

void Slider::Set(float v, bool notify) {
  const float next = Clamp(v);
  // Compared after clamping, so setting 12 on a slider resting at its maximum of 10 is no change.
  if (next == value) return;
  value = next;
  ShowValue();
  if (notify) onValueChanged.Invoke(value);
}

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max) || min > max) {
    Debug::LogWarning(fmt::format("Slider '{}': range [{}, {}] is unusable; keeping [{}, {}]", transform().Path(), min,
                                  max, minValue, maxValue));
    return;
  }
  minValue = min;
  maxValue = max;
  SetValue(value);
  // SetValue skips the redraw when the value is unchanged, yet its fraction may differ: 5 is 0.5
  // of [0, 10] but 0.25 of [0, 20].
  ShowValue();
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers = v;
  SetValue(value);
}

void Slider::SetDirection(SliderDirection v) {
  direction = v;
  ShowValue();
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect = rect;
  ShowValue();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect = rect;
  ShowValue();
}

float Slider::NormalizedValue() const {
  // A range of zero length would divide by zero.
  if (maxValue == minValue) return 0.0f;
  return (value - minValue) / (maxValue - minValue);
}

void Slider::ShowValue() const {
  const float t = NormalizedValue();
  const int axis = Vertical(direction) ? 1 : 0;
  const bool reversed = Reversed(direction);
  if (RectTransform* fill = fillRect.Get()) {
    glm::vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
    min[axis] = reversed ? 1.0f - t : 0.0f;
    max[axis] = reversed ? 1.0f : t;
    fill->SetAnchorMin(min);
    fill->SetAnchorMax(max);
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
    min[axis] = max[axis] = reversed ? 1.0f - t : t;
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
  }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.Position(), local)) return;
  const Engine::Rect area = rect->Rect();
  const int axis = Vertical(direction) ? 1 : 0;
  const float length = area.Size()[axis];
  if (length <= 0.0f) return;
  // With the area starting at -50 and 100 long, a local position of 25 gives 0.75, or 0.25 when
  // reversed. Positions beyond the ends stop at 0 or 1.
  float t = std::clamp((local[axis] - area.Min()[axis]) / length, 0.0f, 1.0f);
  if (Reversed(direction)) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // Runs before the checks, so the press is recorded even while the slider is not interactable.
  Selectable::OnPointerDown(eventData);
  if (eventData.Button() != InputButton::Left || !IsActive() || !IsInteractable()) return;
  FollowPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.SetUseDragThreshold(false); }

void Slider::OnDrag(PointerEventData& eventData) {
  // Checked on each drag event, so a slider disabled in mid-drag stops following.
  if (eventData.Button() != InputButton::Left || !IsActive() || !IsInteractable()) return;
  FollowPointer(eventData);
}

void Reflect(TypeBuilder<Slider>& t) {
  t.Base<Selectable>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect);
}

BRASK_REGISTER_COMPONENT(Slider);
BRASK_REGISTER_ENUM(SliderDirection, {{"LeftToRight", SliderDirection::LeftToRight},
                                      {"RightToLeft", SliderDirection::RightToLeft},
                                      {"BottomToTop", SliderDirection::BottomToTop},
                                      {"TopToBottom", SliderDirection::TopToBottom}});

}  // namespace Engine
