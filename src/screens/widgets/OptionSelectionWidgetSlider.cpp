/*
 * Turns a picked or loaded option index into a marker position. OnOptionSelected first brings the
 * index into the list's range, then compares it with the base's current selection to choose
 * between placing the marker directly and starting a tween. The base call does the selecting in
 * both cases, and the tween handle is kept so that the next slide can stop this one. Inject has to
 * come before any pick that slides, since the pause controller is used without a null test.
 */
#include "screens/widgets/OptionSelectionWidgetSlider.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/services/IPauseController.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweener.h"
#include "screens/widgets/SelectOption.h"

namespace Orvalis::UI::Widgets {

void OptionSelectionWidgetSlider::Inject(Engine::Resolver& resolver) {
  OptionSelectionWidget::Inject(resolver);
  pauseController = &resolver.Resolve<Game::IPauseController>();
}

void OptionSelectionWidgetSlider::OnOptionSelected(std::int32_t value) {
  if (options.empty()) {
    Engine::Debug::LogWarning(fmt::format("{}: no options to choose {} from", Name(), value));
    return;
  }
  const auto last = static_cast<std::int32_t>(options.size() - 1);
  if (value < 0 || value > last) {
    // With 3 options last is 2, so 5 becomes 2 and -1 becomes 0. The empty list has already
    // returned, which keeps last from being -1, a bound below the 0 that std::clamp takes as its
    // low end.
    const std::int32_t held = std::clamp(value, 0, last);
    Engine::Debug::LogWarning(
        fmt::format("{}: option {} is outside the {} options; choosing {}", Name(), value, options.size(), held));
    // A load wrote the raw value first; the held one counts as that load's.
    if (selected == value) selected = held;
    value = held;
  }
  SelectOption* target = GetOption(value);
  Engine::Transform* marker = slider.Get();
  // A stored 5 in a list of 3 arrives here with both selected and value held to 2, so it takes
  // this branch and the marker jumps instead of sliding.
  if (value == selected) {
    if (marker && target) marker->SetPosition(target->transform().Position());
    OptionSelectionWidget::OnOptionSelected(value);
    return;
  }
  OptionSelectionWidget::OnOptionSelected(value);
  // The base call may end with this widget or the marker gone, so both are tested again before
  // anything is animated.
  if (IsDestroyed() || !marker || !target || !slider.Get()) return;
  if (tween) tween->Kill();
  // The handle covers this widget's own slide; this call also ends tweens started on the marker
  // elsewhere, so that two moves don't write its position at once.
  Engine::KillTweensOf(*marker);
  // IsPaused is read once per slide, so a pause that begins or ends on the way doesn't change the
  // clock of a running tween.
  tween = Engine::DOMove(*marker, target->transform().Position(), tweenDuration)
              ->SetUpdate(pauseController->IsPaused())
              .Handle();
}

void OptionSelectionWidgetSlider::Reflect(Engine::TypeBuilder<OptionSelectionWidgetSlider>& t) {
  t.Base<OptionSelectionWidget>()
      .Field("slider", &OptionSelectionWidgetSlider::slider)
      .Field("tweenDuration", &OptionSelectionWidgetSlider::tweenDuration);
}

BRASK_REGISTER_COMPONENT(OptionSelectionWidgetSlider);

}  // namespace Orvalis::UI::Widgets
