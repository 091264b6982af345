/*
 * Animates the icon's scale and returns each tween's handle to the caller, while opacity goes
 * straight to the canvas group. Timing and easing come from the fields that Reflect lists after
 * those of the base view.
 */
#include "player/hud/HUD.h"

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Game::Player {

void HUD::SetOpacity(float value) {
  // Without a canvas group the value is dropped.
  if (Engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(value);
}

Engine::TweenHandle HUD::ShowTween(float) {
  gameObject().SetActive(true);
  // The object is activated and shrunk to zero first, so the pop-in starts from nothing even when
  // an earlier hide left the scale at 0.2.
  transform().SetLocalScale(glm::vec3(0.0f));
  return Engine::DOScale(transform(), 1.0f, appearDuration)->SetEase(appearEase).Handle();
}

Engine::TweenHandle HUD::HideTween(float) {
  return Engine::DOScale(transform(), 0.2f, disappearDuration)->SetEase(disappearEase).Handle();
}

void HUD::Reflect(Engine::TypeBuilder<HUD>& t) {
  t.Base<Orvalis::Views::View>()
      .Field("icon", &HUD::icon)
      .Field("textMesh", &HUD::textMesh)
      .Field("appearEase", &HUD::appearEase)
      .Field("disappearEase", &HUD::disappearEase)
      .Field("appearDuration", &HUD::appearDuration)
      .Field("disappearDuration", &HUD::disappearDuration);
}

BRASK_REGISTER_COMPONENT(HUD);

}  // namespace Orvalis::Game::Player
