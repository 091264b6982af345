#pragma once
// A control that invokes onClick when a pointer is pressed and released on it with the primary
// button, while it is active and interactable. A press on a button that is not interactable is
// taken and ignored: it does not reach what lies beneath.
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/events/UiEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  using ButtonClickedEvent = UiEvent<>;

  ButtonClickedEvent onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // What a click does, for code that presses the button itself: nothing when it is inactive or
  // not interactable.
  void Press();
};

}  // namespace Engine
