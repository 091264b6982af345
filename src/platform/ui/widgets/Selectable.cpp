/*
 * Pointer events only record two flags, whether the left button is down and whether the pointer is
 * inside. The selection state is derived from them at each query, together with activity and
 * interactability, so it needs no update when a canvas group changes.
 */
#include "platform/ui/widgets/Selectable.h"

#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::GroupsAllowInteraction(gameObject()); }

bool Selectable::IsPressed() const { return IsActive() && pointerDown && pointerInside; }
bool Selectable::IsHighlighted() const { return IsActive() && pointerInside && !pointerDown; }

// The order of the tests is the priority: a held control that stops being interactable reads as
// Disabled at once.
SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (IsActive() && pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.Button() != InputButton::Left) return;
  pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.Button() != InputButton::Left) return;
  pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside = false; }

void Selectable::OnDisable() {
  // Without this reset, a press cut short by disabling could still read as Pressed after enabling.
  pointerDown = false;
  pointerInside = false;
}

void Reflect(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable).Field("targetGraphic", &Selectable::targetGraphic);
}

}  // namespace Engine
