/*
 * Ties a tool to its widget's value event: Awake subscribes and runs a first pass, and OnUpdate
 * then drives the derived tool's UpdateWidget followed by the condition, which hands the widget on
 * to the effects beside it.
 */
#include "screens/widgets/tools/OnUpdateWidget.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "screens/widgets/Widget.h"

namespace Orvalis::UI::Widgets::Tools {

IWidget* OnUpdateWidget::Widget() const { return widget.Get(); }
IWidgetUpdateCondition* OnUpdateWidget::Condition() const { return condition.Get(); }

void OnUpdateWidget::Awake() {
  Widgets::Widget* w = widget.Get();
  if (!w) {
    Engine::Debug::LogWarning(fmt::format("{}: 'widget' is not set; nothing is updated", Name()));
    return;
  }
  updated = w->OnUpdateValue.Add([this] { OnUpdate(); });
  // The first pass shows the value the widget already has, without waiting for a change.
  OnUpdate();
}

void OnUpdateWidget::OnUpdate() {
  UpdateWidget();
  // The condition comes second, so its effects run after the tool's own restyling.
  if (WidgetUpdateCondition* c = condition.Get())
    if (IWidget* w = Widget()) c->OnUpdate(*w);
}

void WidgetUpdateCondition::OnUpdate(IWidget& widget) {
  // Effects are looked up again on every update; with none on the object the loop does nothing.
  for (IWidgetUpdateConditionEffect* effect : gameObject().GetComponents<IWidgetUpdateConditionEffect>())
    effect->OnUpdateEffect(widget);
}

void OnUpdateWidget::Reflect(Engine::TypeBuilder<OnUpdateWidget>& t) {
  t.Field("widget", &OnUpdateWidget::widget).Field("condition", &OnUpdateWidget::condition);
}
void UpdateWidgetBasic::Reflect(Engine::TypeBuilder<UpdateWidgetBasic>& t) { t.Base<OnUpdateWidget>(); }
void WidgetUpdateCondition::Reflect(Engine::TypeBuilder<WidgetUpdateCondition>&) {}

BRASK_REGISTER_COMPONENT(UpdateWidgetBasic);
BRASK_REGISTER_COMPONENT(WidgetUpdateCondition);

}  // namespace Orvalis::UI::Widgets::Tools
