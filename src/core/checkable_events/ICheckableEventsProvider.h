#pragma once
// Holds the simple checkable events by exact name; the first request for a name creates its event.
#include <memory>
#include <string>

#include "core/checkable_events/ICheckableEvent.h"
#include "platform/core/Event.h"

namespace Orvalis::CheckableEvents {

class ICheckableEventsProvider {
 public:
  virtual ~ICheckableEventsProvider() = default;
  virtual std::shared_ptr<ICheckableSimpleEvent> GetCheckableEvent(const std::string& name) = 0;
  Engine::Event<const std::string&> OnAddCheckableEvent;
  // Forgets every event without raising anything; holders keep theirs, detached.
  virtual void Reset() = 0;
};

template <class T>
class ICheckableTypedEventsProvider {
 public:
  virtual ~ICheckableTypedEventsProvider() = default;
  virtual std::shared_ptr<ICheckableTypedEvent<T>> GetCheckableEvent(const std::string& name) = 0;
  virtual void Reset() = 0;
};

}  // namespace Orvalis::CheckableEvents
