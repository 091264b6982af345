#pragma once
// The fluent tail of DiContainer::Bind<C>(): where C's one shared instance comes from and when it
// is made. Without a source, C itself is constructed (a plain class with a default constructor).
//   c.Bind<IClock>().To<GameClock>().AsSingle();
//   c.Bind<IAudio>().FromComponentInNewPrefab(audioTemplate).AsSingle().NonLazy();
//   c.Bind<IPlayer>().FromInstance(player);
#include <memory>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "platform/core/ObjectTemplate.h"
#include "platform/di/Binding.h"
#include "platform/di/InjectionError.h"

namespace Engine {

template <class C>
class BindingBuilder {
 public:
  BindingBuilder(DiContainer& container, std::shared_ptr<detail::Binding> binding)
      : container(&container), binding(std::move(binding)) {}

  // The instance is a new Impl, injected when it is Injectable; with FromComponentInNewPrefab,
  // the first Impl on the template's copy.
  template <class Impl>
  BindingBuilder& To() {
    static_assert(std::is_base_of_v<C, Impl>, "To<Impl>: Impl must implement the contract");
    binding->concreteName = ReadableTypeName(typeid(Impl));
    detail::SetConcrete<C, Impl>(*binding);
    return *this;
  }

  // The instance is the first component of the contract's type (or To's type), inactive ones
  // included, on the root or below of a fresh injected copy of `prefab`, made as a new object of
  // the context (at the root of its scene).
  BindingBuilder& FromComponentInNewPrefab(std::shared_ptr<ObjectTemplate> prefab) {
    if (!prefab)
      throw InjectionError(fmt::format("FromComponentInNewPrefab for {} in context '{}' was given no template",
                                       binding->contractName, detail::ContainerName(*container)));
    binding->prefab = std::move(prefab);
    return *this;
  }

  // An instance made elsewhere, used as it is (not injected). An engine object is watched, not
  // kept alive: it belongs to its scene, and resolving it once destroyed is an error.
  BindingBuilder& FromInstance(C& instance) {
    Set(detail::BoundInstance::Watched(instance, detail::AsEngineObject(instance)));
    return *this;
  }
  // A plain instance whose ownership the container shares.
  BindingBuilder& FromInstance(std::shared_ptr<C> instance) {
    if (!instance)
      throw InjectionError(fmt::format("FromInstance for {} in context '{}' was given null", binding->contractName,
                                       detail::ContainerName(*container)));
    Set(detail::BoundInstance::Owned(std::move(instance)));
    return *this;
  }

  // One instance shared by all who resolve the contract: the only scope there is.
  BindingBuilder& AsSingle() { return *this; }

  // Made when the container is built, in installation order, instead of on first use.
  BindingBuilder& NonLazy() {
    binding->nonLazy = true;
    detail::OnNonLazy(*container, binding);
    return *this;
  }

 private:
  void Set(detail::BoundInstance instance) {
    binding->instance = std::move(instance);
    binding->created = true;
    binding->prefab.reset();
    binding->construct = nullptr;
  }

  DiContainer* container;
  std::shared_ptr<detail::Binding> binding;
};

}  // namespace Engine
