#pragma once
// A control that picks a value between minValue and maxValue by where a pointer presses or drags
// along it. The value is always kept within the range (rounded with wholeNumbers); SetValue
// invokes onValueChanged with the new value when it changes, SetValueWithoutNotify changes it
// silently, and setting the value it already holds does nothing. A range whose ends are swapped
// or not numbers is reported and read as [0, 1]. The fill and handle rectangles, when set, follow
// the value: the fill spans from the start to it and the handle sits on it.
#include "platform/core/Ref.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/events/UiEvent.h"

namespace Engine {

class RectTransform;
template <class T>
class TypeBuilder;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  using SliderEvent = UiEvent<float>;

  SliderEvent onValueChanged;

  float Value() const { return value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  // Keeps the value within the new range, notifying when that moves it.
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool v);
  SliderDirection Direction() const { return direction; }
  void SetDirection(SliderDirection v);
  // The value as a fraction of the range, 0 at the start.
  float NormalizedValue() const;
  void SetNormalizedValue(float v) { SetValue(minValue + v * (maxValue - minValue)); }
  RectTransform* FillRect() const { return fillRect.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return handleRect.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  friend void Reflect(TypeBuilder<Slider>& t);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  // Moves the value to the pointer's place along the slider, when it lies in its plane.
  void FollowPointer(const PointerEventData& eventData);
  void ShowValue() const;

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
};

}  // namespace Engine
