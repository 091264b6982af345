/*
 * Start locks the button and then subscribes to the named event, whose handler unlocks it.
 * Injection has to come before Start, which uses the provider to look the event up.
 */
#include "core/ui/LockButtonUntilCheckableEvent.h"

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::UI {

void LockButtonUntilCheckableEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void LockButtonUntilCheckableEvent::Start() {
  Engine::Button* target = button.Get();
  if (!target) {
    Engine::Debug::LogWarning(fmt::format("{}: 'button' is missing; nothing to lock", Name()));
    return;
  }
  // Locked before the subscription is made, so the lock cannot undo an unlock that the event has
  // already brought.
  target->SetInteractable(false);
  onAchieve = checkableEventsProvider->GetCheckableEvent(eventName)->OnAchieve.Add([this] {
    // Looked up again because the button may be gone by the time the event is achieved.
    if (Engine::Button* locked = button.Get()) locked->SetInteractable(true);
  });
}

void LockButtonUntilCheckableEvent::Reflect(Engine::TypeBuilder<LockButtonUntilCheckableEvent>& t) {
  t.Field("button", &LockButtonUntilCheckableEvent::button).Field("eventName", &LockButtonUntilCheckableEvent::eventName);
}

BRASK_REGISTER_COMPONENT(LockButtonUntilCheckableEvent);

}  // namespace Orvalis::UI
