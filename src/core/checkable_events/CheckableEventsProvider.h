/*
 * Both providers hand out shared events by name: a linear search returns the existing event, and a
 * miss creates and appends one, so repeated requests share a single event until Reset. The simple
 * provider also announces each creation, while the typed one creates silently.
 */
#pragma once
// Providers of checkable events: one list per kind, in creation order, looked up by exact
// (ordinal, case-sensitive) name.
#include <memory>
#include <string>
#include <vector>

#include "core/checkable_events/CheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"

namespace Engine {
// Used here only as a pointer type in a template argument, so a forward declaration is enough.
class GameObject;
}
namespace Orvalis::Scriptables {
class IAssetData;
}

namespace Orvalis::CheckableEvents {

class CheckableEventsProvider final : public ICheckableEventsProvider {
 public:
  std::shared_ptr<ICheckableSimpleEvent> GetCheckableEvent(const std::string& name) override;
  // A later request for an old name creates a new event, so achieving that one does not reach
  // handlers still attached to the old one.
  void Reset() override { checkableEvents.clear(); }
  const std::vector<std::shared_ptr<CheckableEvent>>& CheckableEvents() const { return checkableEvents; }

 private:
  // Names stay unique because an event is appended only after the search for its name has failed.
  std::vector<std::shared_ptr<CheckableEvent>> checkableEvents;
};

template <class T>
class CheckableTypedEventsProvider final : public ICheckableTypedEventsProvider<T> {
 public:
  std::shared_ptr<ICheckableTypedEvent<T>> GetCheckableEvent(const std::string& name) override {
    for (const auto& e : checkableEvents)
      if (e->Name() == name) return e;
    auto created = std::make_shared<CheckableTypedEvent<T>>(name);
    checkableEvents.push_back(created);
    return created;
  }
  void Reset() override { checkableEvents.clear(); }
  const std::vector<std::shared_ptr<CheckableTypedEvent<T>>>& CheckableEvents() const { return checkableEvents; }

 private:
  std::vector<std::shared_ptr<CheckableTypedEvent<T>>> checkableEvents;
};

// The typed providers the game binds.
using IntEventsProvider = CheckableTypedEventsProvider<int>;
using FloatEventsProvider = CheckableTypedEventsProvider<float>;
using BoolEventsProvider = CheckableTypedEventsProvider<bool>;
using GameObjectEventsProvider = CheckableTypedEventsProvider<Engine::GameObject*>;
using AssetEventsProvider = CheckableTypedEventsProvider<Scriptables::IAssetData*>;

}  // namespace Orvalis::CheckableEvents
