/*
 * Routes pointer events to the action methods that derived buttons supply, with an interactable
 * test in between for the single-action kinds.
 */
#include "screens/widgets/buttons/OnPressButton.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::UI::Widgets {

bool PressButtonAllowed(const Engine::Component& component) {
  const Engine::Button* button = component.GetComponent<Engine::Button>();
  return !button || button->Interactable();
}

void OnPressButton::OnPointerDown(Engine::PointerEventData&) {
  if (PressButtonAllowed(*this)) OnPressed();
}

void OnReleaseButton::OnPointerUp(Engine::PointerEventData&) {
  // The test is made at the release, so a button switched off while held down doesn't run its
  // release action.
  if (PressButtonAllowed(*this)) OnReleased();
}

// With no test here, a button switched off in mid-press still gets its OnReleased, and the pair
// isn't left half done.
void OnPressReleaseButton::OnPointerDown(Engine::PointerEventData&) { OnPressed(); }
void OnPressReleaseButton::OnPointerUp(Engine::PointerEventData&) { OnReleased(); }

void OnPressButton::Reflect(Engine::TypeBuilder<OnPressButton>&) {}
void OnReleaseButton::Reflect(Engine::TypeBuilder<OnReleaseButton>&) {}
void OnPressReleaseButton::Reflect(Engine::TypeBuilder<OnPressReleaseButton>&) {}

}  // namespace Orvalis::UI::Widgets
