#pragma once
// What Inject receives: resolves contracts from one container and, when that container does not
// bind them, from its parents (the nearest binding wins). It is valid for the duration of the
// Inject call only; keep Container() instead if services are needed later.
#include <typeindex>
#include <typeinfo>

namespace Engine {

class DiContainer;

namespace detail {
// The contracts whose instances are being created, innermost first, to name a cycle.
struct ResolutionLink {
  std::type_index contract;
  const ResolutionLink* outer = nullptr;
};
}  // namespace detail

class Resolver {
 public:
  Resolver(DiContainer& container, const detail::ResolutionLink* chain = nullptr)
      : container(&container), chain(chain) {}

  // Throws InjectionError when nothing binds T, or when making T's instance needs T itself.
  template <class T>
  T& Resolve() {
    return *static_cast<T*>(Find(typeid(T), true));
  }
  // Null when nothing binds T; a binding that cannot make its instance still throws.
  template <class T>
  T* TryResolve() {
    return static_cast<T*>(Find(typeid(T), false));
  }
  template <class T>
  bool HasBinding() const {
    return Has(typeid(T));
  }
  DiContainer& Container() const { return *container; }

 private:
  void* Find(std::type_index contract, bool required);
  bool Has(std::type_index contract) const;

  DiContainer* container;
  const detail::ResolutionLink* chain;
};

}  // namespace Engine
