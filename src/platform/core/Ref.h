#pragma once
// A reference to an engine object, component or interface that reads as null once its target is
// destroyed. It never keeps its target alive. Test it before use after any co_await.
// A component whose injection failed reads as null too: its services are missing.
// Dereferencing one that reads as null (-> or *) throws std::logic_error naming the field (for
// authored fields, "<component type>.<field>") and why: never set, target destroyed, target
// without an owner, or target whose injection failed.
// A target that no shared_ptr owns (an object on the stack, or made by plain new) reads as null
// from the start: liveness is watched through the owner's weak pointer, and without an owner
// nothing could tell when such an object is freed, so reading it would risk a dangling pointer.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

namespace Engine {

namespace detail {
enum class DeadRefReason { NotSet, Destroyed, NotOwned, InjectionFailed };
[[noreturn]] void ThrowDeadRef(const std::type_info& type, const std::string* field, DeadRefReason reason);
// A stable copy of the name, shared by every Ref of that field.
const std::string* InternRefFieldName(std::string_view name);
}  // namespace detail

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
    if (!ptr || owner.expired() || object->IsDestroyed() || object->InjectionFailed()) return nullptr;
    return ptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  // True when a target was set, even if it has been destroyed since ("missing" rather than "none").
  bool WasSet() const { return ptr != nullptr; }

  // Names the field this reference is kept in, for the error of a dereference that finds no target.
  void SetFieldName(std::string_view name) { field = detail::InternRefFieldName(name); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* Checked() const {
    if (T* target = Get()) return target;
    using detail::DeadRefReason;
    const bool neverOwned = !owner.owner_before(std::weak_ptr<Object>{}) && !std::weak_ptr<Object>{}.owner_before(owner);
    const DeadRefReason reason =
        !ptr ? DeadRefReason::NotSet
             : (neverOwned ? DeadRefReason::NotOwned
                           : (!owner.expired() && !object->IsDestroyed() && object->InjectionFailed()
                                  ? DeadRefReason::InjectionFailed
                                  : DeadRefReason::Destroyed));
    detail::ThrowDeadRef(typeid(T), field, reason);
  }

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
  const std::string* field = nullptr;  // interned; null when not named
};

}  // namespace Engine
