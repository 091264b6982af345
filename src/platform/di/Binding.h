#pragma once
// A container's record of one contract: where its instance comes from and, once made, the
// instance itself. Engine-internal; game code meets it through BindingBuilder.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/di/Injectable.h"

namespace Engine {

class DiContainer;
class ObjectTemplate;
class Resolver;

namespace detail {

template <class C>
Object* AsEngineObject(C& instance) {
  if constexpr (std::is_base_of_v<Object, C>) return &instance;
  else if constexpr (std::is_polymorphic_v<C>) return dynamic_cast<Object*>(&instance);
  else return nullptr;
}

struct BoundInstance {
  void* pointer = nullptr;       // the contract's pointer, type-erased
  std::shared_ptr<void> owner;   // plain instances the container made or was handed
  FrameOwner* madeService = nullptr;  // a plain instance the container made: it ends with the container
  // Engine objects are watched, not owned: they belong to their scene and may be destroyed.
  Object* object = nullptr;
  std::weak_ptr<Object> objectOwner;

  bool Gone() const { return object && (objectOwner.expired() || object->IsDestroyed()); }

  template <class C>
  static BoundInstance Owned(std::shared_ptr<C> instance) {
    BoundInstance bound;
    bound.pointer = const_cast<std::remove_cv_t<C>*>(instance.get());
    bound.owner = std::move(instance);
    return bound;
  }
  template <class C>
  static BoundInstance Watched(C& instance, Object* object) {
    BoundInstance bound;
    bound.pointer = const_cast<std::remove_cv_t<C>*>(&instance);
    // An object nobody owns through a shared pointer cannot be watched; its lifetime is the caller's.
    if (object && !object->weak_from_this().expired()) {
      bound.object = object;
      bound.objectOwner = object->weak_from_this();
    }
    return bound;
  }
};

struct Binding {
  Binding(std::type_index contract, std::string contractName)
      : contract(contract), contractName(std::move(contractName)), concreteName(this->contractName) {}

  std::type_index contract;
  std::string contractName;
  std::string concreteName;  // To's type, or the contract itself
  // Makes a plain instance and says how to inject it; empty when the concrete type cannot be made
  // (see cannotConstruct). The instance is recorded before it is injected, so a cycle of
  // injected services resolves to the instances being made.
  struct Made {
    BoundInstance instance;
    std::function<void(Resolver&)> inject;
  };
  std::function<Made()> construct;
  const char* cannotConstruct = nullptr;
  // The contract's pointer into a component of the wanted type, or null.
  void* (*match)(Component&) = nullptr;
  std::shared_ptr<ObjectTemplate> prefab;

  bool nonLazy = false;
  bool creating = false;
  bool created = false;
  BoundInstance instance;
};

template <class C, class Impl>
void* MatchComponent(Component& component) {
  if constexpr (!std::is_class_v<Impl>) return nullptr;
  else if (auto* impl = dynamic_cast<Impl*>(&component)) return const_cast<std::remove_cv_t<C>*>(static_cast<C*>(impl));
  return nullptr;
}

template <class C, class Impl>
void SetConcrete(Binding& binding) {
  binding.match = &MatchComponent<C, Impl>;
  binding.construct = nullptr;
  binding.cannotConstruct = nullptr;
  if constexpr (std::is_base_of_v<Component, Impl>) {
    binding.cannotConstruct = "is a component";
  } else if constexpr (std::is_abstract_v<Impl>) {
    binding.cannotConstruct = "is abstract";
  } else if constexpr (!std::is_default_constructible_v<Impl>) {
    binding.cannotConstruct = "has no default constructor";
  } else {
    binding.construct = [] {
      auto impl = std::make_shared<Impl>();
      Impl* raw = impl.get();
      Binding::Made made{BoundInstance::Owned<C>(std::move(impl)), nullptr};
      if constexpr (std::is_base_of_v<FrameOwner, Impl>) made.instance.madeService = raw;
      if constexpr (std::is_base_of_v<Injectable, Impl>)
        made.inject = [raw](Resolver& resolver) { static_cast<Injectable&>(*raw).Inject(resolver); };
      return made;
    };
  }
}

// Bodies that need the whole container live in DiContainer.cpp.
const std::string& ContainerName(const DiContainer& container);
void OnNonLazy(DiContainer& container, const std::shared_ptr<Binding>& binding);

}  // namespace detail
}  // namespace Engine
