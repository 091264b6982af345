/*
 * Carries a widget's value over to a checkable event found by name. Awake subscribes to the
 * widget's updates, and each update looks up the typed interface and the event afresh, so neither
 * is held in between.
 */
#include "screens/widgets/WidgetAchieveOrFailEvent.h"

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "screens/widgets/IIntWidget.h"
#include "screens/widgets/Widget.h"

namespace Orvalis::UI::Widgets {

void WidgetAchieveOrFailEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void WidgetAchieveOrFailEvent::Awake() {
  widget = GetComponent<Widget>();
  if (!widget) {
    Engine::Debug::LogWarning(fmt::format("{}: no widget on the object; '{}' is never achieved", Name(), eventName));
    return;
  }
  // Subscribing in Awake matters because the widget raises its first load's update from its own
  // Start; a subscription made in Start could miss it, depending on which component starts first.
  updated = widget->OnUpdateValue.Add([this] { OnUpdateValue(); });
}

void WidgetAchieveOrFailEvent::OnUpdateValue() {
  const IIntWidget* typed = GetComponent<IIntWidget>();
  if (!typed) {
    Engine::Debug::LogWarning(fmt::format("{}: the widget has no whole-number value; '{}' is left as it is", Name(), eventName));
    // The event is neither achieved nor failed on this path, and the warning comes again with each
    // update.
    return;
  }
  const auto event = checkableEventsProvider->GetCheckableEvent(eventName);
  // A widget that goes through 0, 1 and 2 fails the event, achieves it, then fails it again.
  if (typed->GetInt() == 1)
    event->Achieve();
  else
    event->Fail();
}

void WidgetAchieveOrFailEvent::Reflect(Engine::TypeBuilder<WidgetAchieveOrFailEvent>& t) {
  t.Field("eventName", &WidgetAchieveOrFailEvent::eventName);
}

BRASK_REGISTER_COMPONENT(WidgetAchieveOrFailEvent);

}  // namespace Orvalis::UI::Widgets
