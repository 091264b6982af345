#include "core/checkable_events/CheckableEventsProvider.h"

namespace Orvalis::CheckableEvents {

std::shared_ptr<ICheckableSimpleEvent> CheckableEventsProvider::GetCheckableEvent(const std::string& name) {
  for (const auto& e : checkableEvents)
    if (e->Name() == name) return e;
  auto created = std::make_shared<CheckableEvent>(name);
  checkableEvents.push_back(created);
  // Raised after the append, so a handler asking for the name finds this event.
  OnAddCheckableEvent.Raise(name);
  return created;
}

}  // namespace Orvalis::CheckableEvents
