#pragma once
// The members registered with a system, in registration order, each knowing its slot: removal
// leaves a hole (constant time) and Compact closes the holes between frames. Iteration skips
// holes; members added while iterating are visited too. T keeps its slot in `registrySlot` (-1
// when not registered) and befriends this template.
#include <cstddef>
#include <vector>

namespace Engine {

template <class T>
class RegistrationList {
 public:
  class Iterator {
   public:
    Iterator(const std::vector<T*>* items, size_t i) : items(items), i(i) { Skip(); }
    T* operator*() const { return (*items)[i]; }
    Iterator& operator++() {
      ++i;
      Skip();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return i != other.i; }

   private:
    void Skip() {
      while (i < items->size() && !(*items)[i]) ++i;
    }
    const std::vector<T*>* items;
    size_t i;
  };

  void Add(T& item) {
    item.registrySlot = static_cast<int>(items.size());
    items.push_back(&item);
  }
  void Remove(T& item) {
    const int slot = item.registrySlot;
    if (slot < 0 || static_cast<size_t>(slot) >= items.size() || items[static_cast<size_t>(slot)] != &item) return;
    items[static_cast<size_t>(slot)] = nullptr;
    item.registrySlot = -1;
    holes++;
  }
  void Compact() {
    if (holes == 0) return;
    size_t out = 0;
    for (T* item : items) {
      if (!item) continue;
      item->registrySlot = static_cast<int>(out);
      items[out++] = item;
    }
    items.resize(out);
    holes = 0;
  }
  // Slots including holes, for loops by index that must also visit members added meanwhile.
  size_t Slots() const { return items.size(); }
  T* At(size_t slot) const { return items[slot]; }

  Iterator begin() const { return Iterator(&items, 0); }
  Iterator end() const { return Iterator(&items, items.size()); }

 private:
  std::vector<T*> items;
  size_t holes = 0;
};

}  // namespace Engine
