#pragma once
// What a handler learns about one pointer (a finger, or the mouse): where it is and was, which
// object it went down on, which object is being dragged and how many quick presses it made.
// Positions are screen pixels from the bottom left. Handlers receive the event system's own
// record of the pointer; it stays valid for the duration of the call.
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/events/RaycastResult.h"

namespace Engine {

enum class InputButton { Left, Right, Middle };

class PointerEventData {
 public:
  // Touches have ids from 0; the mouse uses negative ids.
  static constexpr int MousePointerId = -1;

  int PointerId() const { return pointerId; }
  void SetPointerId(int value) { pointerId = value; }
  InputButton Button() const { return button; }
  void SetButton(InputButton value) { button = value; }
  glm::vec2 Position() const { return position; }
  void SetPosition(glm::vec2 value) { position = value; }
  // The movement since the previous event of this pointer.
  glm::vec2 Delta() const { return delta; }
  void SetDelta(glm::vec2 value) { delta = value; }
  glm::vec2 PressPosition() const { return pressPosition; }
  void SetPressPosition(glm::vec2 value) { pressPosition = value; }
  int ClickCount() const { return clickCount; }
  void SetClickCount(int value) { clickCount = value; }
  double ClickTime() const { return clickTime; }
  void SetClickTime(double value) { clickTime = value; }
  bool EligibleForClick() const { return eligibleForClick; }
  void SetEligibleForClick(bool value) { eligibleForClick = value; }
  bool Dragging() const { return dragging; }
  void SetDragging(bool value) { dragging = value; }
  bool UseDragThreshold() const { return useDragThreshold; }
  void SetUseDragThreshold(bool value) { useDragThreshold = value; }
  bool IsPointerMoving() const { return delta != glm::vec2(0.0f); }

  // The object the pointer is over (the topmost hit) and the objects it has entered.
  GameObject* PointerEnter() const { return pointerEnter.Get(); }
  void SetPointerEnter(GameObject* value) { pointerEnter = value; }
  // The object that took the press (the down handler found from the hit), the object hit at
  // the press, the click handler found then, and the object being dragged.
  GameObject* PointerPress() const { return pointerPress.Get(); }
  void SetPointerPress(GameObject* value) { pointerPress = value; }
  GameObject* RawPointerPress() const { return rawPointerPress.Get(); }
  void SetRawPointerPress(GameObject* value) { rawPointerPress = value; }
  GameObject* PointerClick() const { return pointerClick.Get(); }
  void SetPointerClick(GameObject* value) { pointerClick = value; }
  GameObject* PointerDrag() const { return pointerDrag.Get(); }
  void SetPointerDrag(GameObject* value) { pointerDrag = value; }
  GameObject* LastPress() const { return lastPress.Get(); }
  void SetLastPress(GameObject* value) { lastPress = value; }

  const RaycastResult& PointerCurrentRaycast() const { return currentRaycast; }
  void SetPointerCurrentRaycast(RaycastResult value) { currentRaycast = std::move(value); }
  const RaycastResult& PointerPressRaycast() const { return pressRaycast; }
  void SetPointerPressRaycast(RaycastResult value) { pressRaycast = std::move(value); }

  std::vector<Ref<GameObject>>& Hovered() { return hovered; }
  const std::vector<Ref<GameObject>>& Hovered() const { return hovered; }

  // A handler that has dealt with the event may mark it used; the toolkit itself does not read it.
  void Use() { used = true; }
  bool Used() const { return used; }
  void Reset() { used = false; }

 private:
  int pointerId = MousePointerId;
  InputButton button = InputButton::Left;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  int clickCount = 0;
  double clickTime = 0.0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool used = false;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerClick;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> lastPress;
  RaycastResult currentRaycast;
  RaycastResult pressRaycast;
  std::vector<Ref<GameObject>> hovered;
};

}  // namespace Engine
