/*
 * Routes left clicks and direct calls to Press through one active and interactable check before
 * onClick is invoked.
 */
#include "platform/ui/widgets/Button.h"

#include "platform/ui/events/PointerEventData.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.Button() != InputButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Reflect(TypeBuilder<Button>& t) { t.Base<Selectable>(); }

BRASK_REGISTER_COMPONENT(Button);

}  // namespace Engine
