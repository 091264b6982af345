#pragma once
// Multicast events: handlers run synchronously in subscription order on the list as it stood when
// the event was raised, so adding or removing a handler during a raise (even the running one) takes
// effect on the next raise. One removal is the exception: a handler whose Subscription has been
// destroyed (its subscriber died) is skipped even by a raise already under way, since what it
// would touch may be gone. The same handler may be added twice. Add returns a Subscription that
// removes the handler when it dies, and that follows the handler when MoveHandlersTo moves it onto
// another event. Adding and removing cost O(1) amortised: removed handlers leave a hole that a
// later change outside any raise compacts.
// A handler that throws is written to the developer log ("A handler of <name> threw: <what>") and
// the raise goes on to the next one: one faulty listener never silences the others.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
struct EventSlotBase;
struct EventListBase {
  virtual ~EventListBase() = default;
  virtual void Remove(const EventSlotBase* slot) = 0;
  virtual bool Contains(const EventSlotBase* slot) const = 0;
};
struct EventSlotBase {
  std::weak_ptr<EventListBase> owner;
  size_t index = 0;   // its place in its owner's list
  bool dead = false;  // its subscription was destroyed: it never runs again
};
// Logs a handler's failure; `name` is the event's, or null for an unnamed one.
void LogHandlerFailure(const char* name, std::exception_ptr failure) noexcept;
// Whether the slot is still subscribed to a living event.
inline bool SlotActive(const std::shared_ptr<EventSlotBase>& slot) {
  if (!slot) return false;
  auto list = slot->owner.lock();
  return list && list->Contains(slot.get());
}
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
  // The subscriber is gone: its handler does not run again, not even in a raise under way.
  ~Subscription() { Unsubscribe(true); }

  // Removes the handler from the next raise on (a raise under way still runs it).
  void Reset() { Unsubscribe(false); }
  // Keeps the handler subscribed for the event's whole life.
  void Release() { slot.reset(); }
  bool Active() const { return detail::SlotActive(slot.lock()); }

 private:
  void Unsubscribe(bool dying) {
    if (auto s = slot.lock()) {
      if (dying) s->dead = true;
      if (auto list = s->owner.lock()) list->Remove(s.get());
    }
    slot.reset();
  }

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
  // A name for the log line of a failing handler.
  explicit Event(const char* name) : list(std::make_shared<List>()), name(name) {}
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
    // Keeps the list alive even if a handler destroys the event.
    const std::shared_ptr<List> keep = list;
    const char* const eventName = name;
    List& l = *keep;
    // The snapshot: entries present now, less those already removed. Entries are never erased
    // while a raise runs, so indices stay valid; later adds land past `count`.
    const size_t count = l.entries.size();
    const std::uint64_t startVersion = l.version;
    RaiseScope scope(l);
    for (size_t i = 0; i < count; ++i) {
      const Entry& entry = l.entries[i];
      if (entry.removedAt <= startVersion || entry.slot->dead) continue;
      Slot* slot = entry.slot.get();  // the entry (and so the slot) outlives this call
      try {
        slot->handler(args...);
      } catch (...) {
        detail::LogHandlerFailure(eventName, std::current_exception());
      }
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  bool HasListeners() const { return ListenerCount() > 0; }
  size_t ListenerCount() const { return list->entries.size() - list->holes; }
  void Clear() { list->RemoveAll(); }

  // Adds the handlers `source` holds at this moment, in its order, as one group: clearing the
  // answer removes them all from this event. Later changes to `source` do not reach the group.
  [[nodiscard]] Subscriptions AddSnapshotOf(const Event& source) {
    std::vector<Handler> handlers;  // copied first: the source may be this event
    for (const Entry& entry : source.list->entries)
      if (entry.removedAt == kPresent && !entry.slot->dead) handlers.push_back(entry.slot->handler);
    Subscriptions group;
    for (Handler& handler : handlers) group += Add(std::move(handler));
    return group;
  }

  // Moves every handler onto `target` (after its own); their subscriptions now remove them there.
  void MoveHandlersTo(Event& target) {
    if (&target == this) return;
    for (const Entry& entry : list->entries) {
      if (entry.removedAt != kPresent) continue;
      entry.slot->owner = target.list;
      target.list->Append(entry.slot);
    }
    list->RemoveAll();
  }

 private:
  static constexpr std::uint64_t kPresent = std::numeric_limits<std::uint64_t>::max();

  struct Slot : detail::EventSlotBase {
    Handler handler;
  };
  struct Entry {
    std::shared_ptr<Slot> slot;
    std::uint64_t removedAt = kPresent;  // the removal's version, kPresent while subscribed
  };
  struct List : detail::EventListBase {
    std::vector<Entry> entries;
    size_t holes = 0;           // removed entries not yet compacted
    std::uint64_t version = 0;  // counts removals
    int raising = 0;            // raises under way

    void Append(std::shared_ptr<Slot> slot) {
      slot->index = entries.size();
      entries.push_back(Entry{std::move(slot)});
    }
    bool Contains(const detail::EventSlotBase* slot) const override {
      const size_t i = slot->index;
      return i < entries.size() && entries[i].slot.get() == slot && entries[i].removedAt == kPresent;
    }
    void Remove(const detail::EventSlotBase* slot) override {
      if (!Contains(slot)) return;
      const size_t i = slot->index;
      entries[i].removedAt = ++version;
      ++holes;
      // Outside a raise nothing can be running it, so its captures go now; they are destroyed
      // last, since their destructors may change this list again.
      Handler dropped;
      const std::shared_ptr<Slot> keep = entries[i].slot;
      if (raising == 0) dropped = std::move(keep->handler);
      Compact();
    }
    void RemoveAll() {
      if (raising == 0) {
        // Destroyed once the list is empty: a handler's captures may change the list as they go.
        std::vector<Entry> old = std::move(entries);
        entries.clear();
        holes = 0;
        return;
      }
      const std::uint64_t at = ++version;
      for (Entry& entry : entries)
        if (entry.removedAt == kPresent) entry.removedAt = at;
      holes = entries.size();
    }
    // Outside raises only: drops trailing holes at once, the others once they are half the list.
    // Handlers still held (removed during a raise) are destroyed after the list is consistent.
    void Compact() {
      if (raising > 0) return;
      std::vector<Entry> dead;
      auto bury = [&dead](Entry& entry) {
        if (entry.slot->handler) dead.push_back(std::move(entry));
      };
      while (!entries.empty() && entries.back().removedAt != kPresent) {
        bury(entries.back());
        entries.pop_back();
        --holes;
      }
      if (holes != 0 && holes * 2 >= entries.size()) {
        size_t out = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
          if (entries[i].removedAt != kPresent) {
            bury(entries[i]);
            continue;
          }
          entries[i].slot->index = out;
          if (i != out) entries[out] = std::move(entries[i]);
          ++out;
        }
        entries.resize(out);
        holes = 0;
      }
    }
  };
  struct RaiseScope {
    explicit RaiseScope(List& l) : l(l) { ++l.raising; }
    ~RaiseScope() {
      if (--l.raising == 0) l.Compact();
    }
    List& l;
  };

  std::shared_ptr<List> list;
  const char* name = nullptr;
};

}  // namespace Engine
