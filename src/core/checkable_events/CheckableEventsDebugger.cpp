/*
 * Mirrors simple events into a list of records. Awake subscribes to the provider's add event, and
 * Track then hooks two handlers onto the announced event that flip its record's flag. Events
 * created before Awake are not listed.
 */
#include "core/checkable_events/CheckableEventsDebugger.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::CheckableEvents {

void CheckableEventsDebugger::Inject(Engine::Resolver& resolver) {
  provider = resolver.TryResolve<ICheckableEventsProvider>();
}

void CheckableEventsDebugger::Awake() {
  checkableEvents.clear();
  eventSubscriptions.clear();
  events.clear();
  if (!provider) return;
  onAdd = provider->OnAddCheckableEvent.Add([this](const std::string& name) { Track(name); });
}

void CheckableEventsDebugger::Track(const std::string& name) {
  auto event = provider->GetCheckableEvent(name);
  checkableEvents.push_back(std::make_unique<CheckableEventDebug>(CheckableEventDebug{event->Name(), false}));
  // The handlers capture the address of the heap record rather than a vector slot, so it stays
  // valid when later appends make the vector reallocate.
  CheckableEventDebug* record = checkableEvents.back().get();
  eventSubscriptions.push_back(event->OnAchieve.Add([record] { record->achieved = true; }));
  eventSubscriptions.push_back(event->OnFail.Add([record] { record->achieved = false; }));
  events.push_back(std::move(event));
}

void CheckableEventsDebugger::Reflect(Engine::TypeBuilder<CheckableEventsDebugger>&) {}

BRASK_REGISTER_COMPONENT(CheckableEventsDebugger);

}  // namespace Orvalis::CheckableEvents
