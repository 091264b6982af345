#pragma once
// The event of a control (a button's onClick, a toggle's onValueChanged). Listeners added by code
// run after the persistent ones that level data binds, in the order added; changes made while the
// event is invoked take effect on the next invoke. AddListener answers a handle that removes that
// listener (RemoveListener, or handle.Remove()) and that can become a Subscription for a component
// to keep; RemoveAllListeners removes the listeners added by code only, never the persistent ones.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"

namespace Engine {

// Removes one listener of a UiEvent. Copyable; removing twice, or after the event died, does nothing.
class ListenerHandle {
 public:
  ListenerHandle() = default;
  explicit ListenerHandle(std::weak_ptr<detail::EventSlotBase> slot) : slot(std::move(slot)) {}

  void Remove() const {
    if (auto s = slot.lock())
      if (auto list = s->owner.lock()) list->Remove(s.get());
  }
  bool Active() const { return detail::SlotActive(slot.lock()); }
  // A subscription that removes the listener when it dies.
  Subscription ToSubscription() const { return Subscription(slot); }
  friend bool operator==(const ListenerHandle& a, const ListenerHandle& b) {
    return !a.slot.owner_before(b.slot) && !b.slot.owner_before(a.slot);
  }

 private:
  std::weak_ptr<detail::EventSlotBase> slot;
};

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // A call that level data binds: an operation of a component on a target object, resolved to a
  // callable by the loader. Disabled calls are skipped.
  struct PersistentCall {
    std::string target;
    std::string method;
    Listener call;
    bool enabled = true;
  };

  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  ListenerHandle AddListener(Listener listener) { return ListenerHandle(listeners.AddSlot(std::move(listener))); }
  void RemoveListener(const ListenerHandle& handle) { handle.Remove(); }
  void RemoveAllListeners() { listeners.Clear(); }
  size_t ListenerCount() const { return listeners.ListenerCount(); }

  void AddPersistentListener(PersistentCall call) {
    auto next = std::make_shared<std::vector<PersistentCall>>(*persistent);
    next->push_back(std::move(call));
    persistent = std::move(next);
  }
  size_t GetPersistentEventCount() const { return persistent->size(); }
  const PersistentCall* GetPersistentCall(size_t index) const {
    return index < persistent->size() ? &(*persistent)[index] : nullptr;
  }
  void SetPersistentListenerState(size_t index, bool enabled) {
    if (index >= persistent->size()) return;
    auto next = std::make_shared<std::vector<PersistentCall>>(*persistent);
    (*next)[index].enabled = enabled;
    persistent = std::move(next);
  }

  void Invoke(Args... args) const {
    const auto calls = persistent;
    for (const auto& call : *calls)
      if (call.enabled && call.call) call.call(args...);
    listeners.Raise(args...);
  }

 private:
  Event<Args...> listeners;
  std::shared_ptr<const std::vector<PersistentCall>> persistent = std::make_shared<const std::vector<PersistentCall>>();
};

}  // namespace Engine
