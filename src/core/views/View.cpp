/*
 * Fades a view in and out through its canvas group and keeps the object's active state in step
 * with the fade. The short forms of Show and Hide forward to the forms with seconds, where the
 * visible flag is turned before the fade is awaited. After the await the same flag tells a call
 * whether an opposite one has come in between and it must leave the view alone. Both directions
 * share one fade handle, so starting either kills the other's fade. The highlight pulse has its
 * own handle, and a hide ends it.
 */
#include "core/views/View.h"

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/services/IPauseController.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "core/views/ITransparentable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/RectTransform.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Debug;
using Engine::Task;
using Engine::TweenHandle;
using Utils::Extensions::DOTweenExtensions;

void View::Inject(Engine::Resolver& resolver) {
  pauseController = &resolver.Resolve<Game::IPauseController>();
  settings = &resolver.Resolve<Data::ISettings>();
}

void View::SetCanvasGroup(Engine::CanvasGroup* value) { canvasGroup = value; }

// Replaces whatever SetCanvasGroup stored earlier, so a group given before Awake does not last
// past it.
void View::Awake() { canvasGroup = GetComponent<Engine::CanvasGroup>(); }

void View::Start() {
  // A show that came before the first Start has already turned the flag; hiding here would undo it
  // while its fade runs.
  if (Visible()) return;
  if (!canvasGroup) canvasGroup = GetComponent<Engine::CanvasGroup>();
  if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
  if (logEnabled) Debug::LogDebug("DESACTIVAR " + Name());
  gameObject().SetActive(false);
}

void View::SetHighLight(bool value) { DoHighLight(highLightRectTransform.Get(), value); }

// A call that finds the view already shown (or hidden) changes nothing and writes no line, so a
// caller that repeats it every frame (a prompt kept up) leaves the log telling changes only.
Task<> View::Show(CancellationToken token) {
  // Tested before the forwarding, because the form with seconds turns the flag.
  if (logEnabled && !Visible()) Debug::Log("Show View " + Name());
  return Show(showTimeSeconds, token);
}

Task<> View::Show(IWindow* window, CancellationToken token) {
  previousWindow = window;
  return Show(token);
}

Task<> View::Hide(CancellationToken token) {
  if (logEnabled && Visible()) Debug::Log("Hide View " + Name());
  return Hide(hideTimeSeconds, token);
}

Task<> View::Show(float seconds, CancellationToken token) {
  if (Visible()) co_return;
  SetVisible(true);
  // Ends the await of a hide still fading; that hide then leaves the view alone.
  if (tweenerShowHide && tweenerShowHide->IsActive()) tweenerShowHide->Kill(false);
  // Must come before ShowTween, which reads the stored group without looking for one and makes no
  // fade when it is missing.
  Engine::CanvasGroup* group = EnsureCanvasGroup();
  if (logEnabled) Debug::LogDebug(fmt::format("Show View before Tween {0}, Paused = {1}", Name(), PausedText()));
  if (group) group->SetBlocksRaycasts(true);
  TweenHandle fade = ShowTween(seconds);
  tweenerShowHide = fade;
  Task<> faded = DOTweenExtensions::DOAsync(fade, token);
  co_await faded;
  // The view may have been destroyed, or a hide may have cleared the flag, while this call was
  // suspended; neither may become interactive or raise OnShow.
  if (IsDestroyed() || !Visible()) co_return;
  if (logEnabled) Debug::Log(fmt::format("Show View after Tween {0}, Paused = {1}", Name(), PausedText()));
  // The group is fetched again because the pointer taken before the await may no longer be valid.
  if (Engine::CanvasGroup* shown = canvasGroup.Get()) shown->SetInteractable(true);
  OnShow.Raise();
}

Task<> View::Hide(float seconds, CancellationToken token) {
  if (!Visible()) co_return;
  SetVisible(false);
  if (tweenerShowHide && tweenerShowHide->IsActive()) tweenerShowHide->Kill(false);
  // The pulse loops without end, so it has to be killed here; this also puts the scale back to 1
  // for the next show.
  SetHighLight(false);
  if (Engine::CanvasGroup* group = EnsureCanvasGroup()) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  TweenHandle fade = HideTween(seconds);
  tweenerShowHide = fade;
  if (logEnabled) Debug::LogDebug(fmt::format("Hide View before Tween {0}, Paused = {1}", Name(), PausedText()));
  Task<> faded = DOTweenExtensions::DOAsync(fade, token);
  co_await faded;
  if (IsDestroyed()) co_return;
  if (logEnabled) Debug::Log(fmt::format("Hide View after Tween {0}, Paused = {1}", Name(), PausedText()));
  // A show that began during the fade has set the flag again, and deactivating the object now
  // would hide it.
  if (Visible()) co_return;
  if (logEnabled) Debug::Log(fmt::format("DESACTIVAR {0}, Paused = {1}", Name(), PausedText()));
  gameObject().SetActive(false);
  OnHide.Raise();
  // The object is already inactive and OnHide raised when the previous window starts to show. This
  // hide completes only after that show does, and both use the same token.
  if (IWindow* previous = previousWindow.Get()) {
    Task<> shown = previous->Show(token);
    co_await shown;
  }
}

TweenHandle View::ShowTween(float duration) {
  if (logEnabled) Debug::LogDebug("ACTIVAR " + Name());
  // Activation comes before the group test, so a view without a canvas group still appears, only
  // without a fade.
  gameObject().SetActive(true);
  Engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return nullptr;
  // A transparency of 0.3 gives a final opacity of 0.7. The settings are read only for an
  // ITransparentable, so other views can be shown without them.
  const float target = GetComponent<ITransparentable>() ? 1.0f - settings->Transparency() : 1.0f;
  TweenHandle fade = Engine::DOFade(*group, target, duration)->SetEase(Engine::Ease::Linear).Handle();
  ChooseClock(*fade);
  return fade;
}

TweenHandle View::HideTween(float duration) {
  Engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return nullptr;
  TweenHandle fade = Engine::DOFade(*group, 0.0f, duration)->SetEase(Engine::Ease::Linear).Handle();
  ChooseClock(*fade);
  return fade;
}

void View::DoHighLight(Engine::RectTransform* rect, bool on) {
  if (!rect) return;
  // A second pulse on top of the first would start from its scale and outlive every "off".
  const bool pulsing = dot && dot->IsActive();
  if (pulsing) dot->Kill(false);
  dot.reset();
  // A pulse killed midway leaves the scale partway. Restarted from 1.1, the relative +0.2 would
  // peak at 1.3 instead of 1.2, so a restart begins again at 1. A first pulse keeps the scale it
  // finds.
  if (!on || pulsing) rect->transform().SetLocalScale(glm::vec3(1.0f));
  if (!on) return;
  dot = Engine::DOScale(rect->transform(), glm::vec3(0.2f), 1.0f)
            ->SetRelative()
            .SetEase(Engine::Ease::OutElastic)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .Handle();
}

void View::ChooseClock(Engine::Tween& fade) const { fade.SetUpdate(IsPaused()); }

// A view copied without its services (the floating icons) counts as not paused.
bool View::IsPaused() const { return pauseController && pauseController->IsPaused(); }

std::string View::PausedText() const { return IsPaused() ? "True" : "False"; }

// Covers a view shown or hidden before its Awake has stored a group; the result is still null when
// the object has none.
Engine::CanvasGroup* View::EnsureCanvasGroup() {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) return group;
  Debug::LogDebug("Canvas null en " + Name());
  canvasGroup = GetComponent<Engine::CanvasGroup>();
  return canvasGroup.Get();
}

void View::Reflect(Engine::TypeBuilder<View>& t) {
  t.Field("showTimeSeconds", &View::showTimeSeconds)
      .Field("hideTimeSeconds", &View::hideTimeSeconds)
      .Field("highLightRectTransform", &View::highLightRectTransform)
      .Field("logEnabled", &View::logEnabled);
}

BRASK_REGISTER_COMPONENT(View);

}  // namespace Orvalis::Views
