#pragma once
// Turns pointer input into notifications for the objects under the pointer. Touch and mouse input
// are fed from outside (PointerDown, PointerMove, PointerUp) and handled at once. A pointer hits
// the graphics of enabled screen-space canvases that are raycast targets, topmost first: higher
// sorting order, then later in drawing order (hierarchy order inside a canvas, later canvases on
// top of earlier ones of the same order). The topmost hit receives the press, bubbling up to the
// nearest object that handles it, as do clicks and drags; see EventInterfaces.h.
//
// A press and release over the same click handler is a click; a quick press on the same handler
// again (within 0.3 s of unscaled time) raises the click count. A drag begins once the pointer
// has moved pixelDragThreshold pixels from where it went down; from then on, if the pressed object
// is not the dragged one, it is released without a click. A touch ends with its release; the
// mouse (negative pointer ids) stays and keeps hovering.
//
// The first enabled event system is the current one.
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/events/RaycastResult.h"

namespace Engine {

template <class T>
class TypeBuilder;

class EventSystem final : public Component {
 public:
  static constexpr float MultiClickSeconds = 0.3f;

  static EventSystem* Current();

  // A negative threshold is reported and the old one kept.
  int PixelDragThreshold() const { return pixelDragThreshold; }
  void SetPixelDragThreshold(int value);

  void PointerDown(int pointerId, glm::vec2 position, InputButton button = InputButton::Left);
  void PointerMove(int pointerId, glm::vec2 position);
  void PointerUp(int pointerId, glm::vec2 position);

  // Every graphic under the screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
  // Whether the pointer is over a user-interface object.
  bool IsPointerOverGameObject(int pointerId = PointerEventData::MousePointerId) const;
  // The record of a pointer, or null when it is unknown (a touch that is not down).
  const PointerEventData* GetPointer(int pointerId) const;
  bool IsPointerDown(int pointerId) const;
  // The smallest touch id that is not down: what a new finger gets.
  int FreeTouchId() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  friend void Reflect(TypeBuilder<EventSystem>& t);

 private:
  struct PointerState {
    PointerEventData data;
    bool down = false;
  };
  // Records outlive a release, so a touch id keeps its click history.
  std::shared_ptr<PointerState> Pointer(int pointerId, glm::vec2 position);
  void Raycast(PointerEventData& data);
  void Move(PointerState& state, glm::vec2 position);
  void ProcessDrag(PointerEventData& data);
  void HandleEnterAndExit(PointerEventData& data, GameObject* target);

  int pixelDragThreshold = 10;
  std::map<int, std::shared_ptr<PointerState>> pointers;
};

}  // namespace Engine
