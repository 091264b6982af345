#pragma once
// A reference to an engine object, component or interface that reads as null once its target is
// destroyed. It never keeps its target alive. Test it before use after any co_await.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace Engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  Ref(T& target) { Set(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) { Set(other.Get()); }

  Ref& operator=(T* target) {
    Set(target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Set(nullptr);
    return *this;
  }

  T* Get() const {
    if (!ptr || owner.expired() || object->IsDestroyed()) return nullptr;
    return ptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  // True when a target was set, even if it has been destroyed since ("missing" rather than "none").
  bool WasSet() const { return ptr != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  void Set(T* target) {
    ptr = target;
    object = nullptr;
    owner.reset();
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = target;
    } else {
      object = dynamic_cast<Object*>(target);
    }
    if (object) owner = object->weak_from_this();
    else ptr = nullptr;
  }

  T* ptr = nullptr;
  Object* object = nullptr;
  std::weak_ptr<Object> owner;
};

}  // namespace Engine
