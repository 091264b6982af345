#pragma once
// Multicast events with the semantics of the original's delegates: handlers run synchronously in
// subscription order on the list as it stood when the event was raised, so adding or removing a
// handler during a raise (even the running one) takes effect on the next raise. The same handler
// may be added twice. Add returns a Subscription that removes the handler when it dies, and that
// follows the handler when MoveHandlersTo moves it onto another event.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
struct EventSlotBase;
struct EventListBase {
  virtual ~EventListBase() = default;
  virtual void Remove(const EventSlotBase* slot) = 0;
};
struct EventSlotBase {
  std::weak_ptr<EventListBase> owner;
};
}  // namespace detail

// Unsubscribes when destroyed or reset. Move-only; an empty one does nothing.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::EventSlotBase> slot) : slot(std::move(slot)) {}
  Subscription(Subscription&&) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      slot = std::move(other.slot);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto s = slot.lock())
      if (auto list = s->owner.lock()) list->Remove(s.get());
    slot.reset();
  }
  // Keeps the handler subscribed for the event's whole life.
  void Release() { slot.reset(); }
  bool Active() const {
    auto s = slot.lock();
    return s && !s->owner.expired();
  }

 private:
  std::weak_ptr<detail::EventSlotBase> slot;
};

// Holds many subscriptions; clearing it or destroying it unsubscribes them all.
class Subscriptions {
 public:
  void Add(Subscription s) { items.push_back(std::move(s)); }
  Subscriptions& operator+=(Subscription s) {
    Add(std::move(s));
    return *this;
  }
  void Clear() { items.clear(); }
  size_t Size() const { return items.size(); }

 private:
  std::vector<Subscription> items;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : list(std::make_shared<List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() = default;

  [[nodiscard]] Subscription Add(Handler handler) { return Subscription(AddSlot(std::move(handler))); }

  // Adds a handler that stays until the returned slot is removed through its owner; for wrappers
  // whose handles do not unsubscribe by dying (a control's listener handles).
  std::weak_ptr<detail::EventSlotBase> AddSlot(Handler handler) {
    auto slot = std::make_shared<Slot>();
    slot->handler = std::move(handler);
    slot->owner = list;
    list->Append(slot);
    return slot;
  }

  // Adds a handler that stays for the event's whole life.
  void AddForever(Handler handler) { Add(std::move(handler)).Release(); }

  void Raise(Args... args) const {
    // The snapshot is the list pointer itself: changes build a new list.
    std::shared_ptr<const std::vector<std::shared_ptr<Slot>>> snapshot = list->slots;
    for (const auto& slot : *snapshot) slot->handler(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

  bool HasListeners() const { return !list->slots->empty(); }

  // Adds the handlers `source` holds at this moment, in its order, as one group: clearing the
  // answer removes them all from this event. Later changes to `source` do not reach the group.
  [[nodiscard]] Subscriptions AddSnapshotOf(const Event& source) {
    Subscriptions group;
    const auto snapshot = source.list->slots;  // adding builds a new list, so this one stays
    for (const auto& slot : *snapshot) group += Add(slot->handler);
    return group;
  }
  size_t ListenerCount() const { return list->slots->size(); }
  void Clear() { list->Replace({}); }

  // Moves every handler onto `target` (after its own); their subscriptions now remove them there.
  void MoveHandlersTo(Event& target) {
    if (&target == this) return;
    auto moved = *list->slots;
    list->Replace({});
    auto combined = *target.list->slots;
    for (auto& slot : moved) {
      slot->owner = target.list;
      combined.push_back(slot);
    }
    target.list->Replace(std::move(combined));
  }

 private:
  struct Slot : detail::EventSlotBase {
    Handler handler;
  };
  struct List : detail::EventListBase {
    std::shared_ptr<const std::vector<std::shared_ptr<Slot>>> slots =
        std::make_shared<const std::vector<std::shared_ptr<Slot>>>();

    void Append(std::shared_ptr<Slot> slot) {
      auto next = *slots;
      next.push_back(std::move(slot));
      Replace(std::move(next));
    }
    void Replace(std::vector<std::shared_ptr<Slot>> next) {
      slots = std::make_shared<const std::vector<std::shared_ptr<Slot>>>(std::move(next));
    }
    void Remove(const detail::EventSlotBase* slot) override {
      // Removes the last occurrence, as a delegate's removal does.
      auto next = *slots;
      for (auto it = next.rbegin(); it != next.rend(); ++it) {
        if (it->get() == slot) {
          next.erase(std::next(it).base());
          Replace(std::move(next));
          return;
        }
      }
    }
  };

  std::shared_ptr<List> list;
};

}  // namespace Engine
