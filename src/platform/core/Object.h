#pragma once
// Base of everything the engine owns and game code refers to: objects, components, data assets.
// An object knows when it has been destroyed; references to it (Ref<T>) read as null from then on,
// while the memory stays valid for whoever still holds it. The coroutine frames it owns (its member
// coroutines) are never resumed once it is destroyed.
#include <memory>
#include <string>

#include "platform/async/TaskRuntime.h"

namespace Engine {

class Object : public detail::FrameOwner {
 public:
  Object() = default;

  bool IsDestroyed() const { return destroyed; }
  // Set on a component whose Inject threw, or one of whose services' did: its services are
  // missing, so it is kept from running and from being found: references to it read as null
  // and lookups by type or interface pass it by.
  bool InjectionFailed() const { return injectionFailed; }

  // The owning pointer of this object. For a component it keeps its whole object alive, so a
  // coroutine member (which locks it) keeps its component valid until the coroutine ends.
  std::weak_ptr<Object> weak_from_this() const { return self; }
  std::shared_ptr<Object> shared_from_this() const { return self.lock(); }

 protected:
  friend class Runtime;
  friend class GameObject;
  friend class ObjectAccess;
  // Marks it destroyed and hands its suspended coroutine frames over for destruction.
  void SetDestroyed() noexcept {
    destroyed = true;
    EndFrames();
  }
  std::weak_ptr<Object> self;
  bool destroyed = false;
  bool injectionFailed = false;
};

// Engine-internal access to an object's ownership fields (loaders, factories).
class ObjectAccess {
 public:
  static void SetSelf(Object& o, std::weak_ptr<Object> self) { o.self = std::move(self); }
  static void MarkDestroyed(Object& o) { o.SetDestroyed(); }
};

template <class T>
std::shared_ptr<T> SharedFrom(T& object) {
  return std::shared_ptr<T>(object.shared_from_this(), &object);
}

}  // namespace Engine
