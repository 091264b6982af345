/*
 * Holds the slide shared by a press button and a release button, which differ in the pointer event
 * that starts it. Both pass their authored target, rectangle and duration to SlideOnRealTime, and
 * a null rectangle makes the action do nothing.
 */
#include "screens/widgets/buttons/MoveToOnPressButton.h"

#include "platform/reflection/Reflection.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/layout/RectTransform.h"

namespace Orvalis::UI::Widgets {

void SlideOnRealTime(Engine::RectTransform* rect, glm::vec3 to, float duration) {
  if (!rect) return;
  // With false the old tween is dropped without being finished, so a press in mid-slide carries on
  // from the present place instead of first jumping to the old target.
  Engine::KillTweensOf(*rect, false);
  // The target's z is cut off: (120, 40, 7) slides to (120, 40).
  Engine::DOAnchorPos(*rect, glm::vec2(to), duration)->SetUpdate(true);
}

void MoveToOnPressButton::Reflect(Engine::TypeBuilder<MoveToOnPressButton>& t) {
  t.Base<OnPressButton>()
      .Field("rectTransform", &MoveToOnPressButton::rectTransform)
      .Field("toLocalPosition", &MoveToOnPressButton::toLocalPosition)
      .Field("animDuration", &MoveToOnPressButton::animDuration);
}

void MoveToOnReleaseButton::Reflect(Engine::TypeBuilder<MoveToOnReleaseButton>& t) {
  t.Base<OnReleaseButton>()
      .Field("rectTransform", &MoveToOnReleaseButton::rectTransform)
      .Field("toLocalPosition", &MoveToOnReleaseButton::toLocalPosition)
      .Field("animDuration", &MoveToOnReleaseButton::animDuration);
}

BRASK_REGISTER_COMPONENT(MoveToOnPressButton);
BRASK_REGISTER_COMPONENT(MoveToOnReleaseButton);

}  // namespace Orvalis::UI::Widgets
