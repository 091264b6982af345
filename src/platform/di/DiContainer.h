#pragma once
// A dependency-injection container: the bindings of one context (the application, or a scene),
// each contract bound to one shared instance, with a parent whose bindings it falls back on.
// Instances are made on first use, or when the container is built for NonLazy bindings. The
// container is also the injecting factory: copies of templates it makes are injected before they
// awake.
//
// Components are injected once: a component already injected by any container of the same family
// (the application's and the scenes' below it) is skipped.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/di/Binding.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Injectable.h"
#include "platform/di/InjectionError.h"
#include "platform/di/Installer.h"
#include "platform/di/Resolver.h"

namespace Engine {

class GameObject;
class ObjectTemplate;
class Scene;
class Transform;

namespace detail {
struct InjectedSet;
}

class DiContainer {
 public:
  // Copies of templates go to `scene` (the active scene when null). The name appears in errors.
  explicit DiContainer(std::string name, std::shared_ptr<DiContainer> parent = nullptr, Scene* scene = nullptr);
  ~DiContainer();
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  const std::string& Name() const { return name; }
  DiContainer* Parent() const { return parent.get(); }

  // Binding twice in one container is an InjectionError; Rebind replaces this container's binding
  // (a parent's binding is shadowed, never touched).
  template <class C>
  BindingBuilder<C> Bind() {
    return BindingBuilder<C>(*this, Add(MakeBinding<C>(), false));
  }
  template <class C>
  BindingBuilder<C> Rebind() {
    return BindingBuilder<C>(*this, Add(MakeBinding<C>(), true));
  }

  void Install(Installer& installer) { installer.InstallBindings(*this); }
  // Makes an I (injected from this container when it is Injectable) and installs it.
  template <class I, class... A>
  void Install(A&&... args) {
    auto installer = Instantiate<I>(std::forward<A>(args)...);
    Install(*installer);
  }

  // Makes the NonLazy instances in installation order and checks that every binding has a
  // source. Later NonLazy bindings are made at once. Failures are gathered into one InjectionError
  // (one line each); the other bindings are still made.
  void Build();
  bool IsBuilt() const { return built; }

  template <class T>
  T& Resolve() {
    return Resolver(*this).Resolve<T>();
  }
  template <class T>
  T* TryResolve() {
    return Resolver(*this).TryResolve<T>();
  }
  // Whether this container or a parent binds T.
  template <class T>
  bool HasBinding() const {
    return FindBinding(typeid(std::remove_cv_t<T>)).second != nullptr;
  }
  template <class T>
  bool HasLocalBinding() const {
    return bindingIndex.count(typeid(std::remove_cv_t<T>)) > 0;
  }

  // A new plain T, injected from this container when it is Injectable.
  template <class T, class... A>
  std::shared_ptr<T> Instantiate(A&&... args) {
    static_assert(!std::is_base_of_v<Component, T>, "components come from templates: use InstantiatePrefab");
    auto object = std::make_shared<T>(std::forward<A>(args)...);
    if constexpr (std::is_base_of_v<Injectable, T>) Inject(static_cast<Injectable&>(*object));
    return object;
  }

  // Copies `prefab` under `parent` (or at the root of this container's scene), injects every
  // component of the copy, then lets it awake. When injection fails the copy is destroyed and
  // the error thrown.
  GameObject& InstantiatePrefab(const ObjectTemplate& prefab, Transform* parent = nullptr);
  // The same, placed at a world position and rotation.
  GameObject& InstantiatePrefab(const ObjectTemplate& prefab, glm::vec3 position, glm::quat rotation,
                                Transform* parent = nullptr);
  // The copy's first T (inactive ones included); a copy without one is destroyed and reported.
  template <class T>
  T& InstantiatePrefabForComponent(const ObjectTemplate& prefab, Transform* parent = nullptr) {
    GameObject& copy = InstantiatePrefab(prefab, parent);
    if (T* found = FirstOf<T>(copy)) return *found;
    throw MissingComponent(copy, ReadableTypeName(typeid(T)), prefab);
  }

  // Injects the object's components and its descendants', inactive ones included, in hierarchy
  // order, skipping those already injected.
  void InjectGameObject(GameObject& object);
  void Inject(Component& component);
  void Inject(Injectable& object);
  bool IsInjected(const Component& component) const;

 private:
  friend class Resolver;
  friend void detail::OnNonLazy(DiContainer&, const std::shared_ptr<detail::Binding>&);

  template <class C>
  std::shared_ptr<detail::Binding> MakeBinding() {
    using Contract = std::remove_cv_t<C>;
    auto binding = std::make_shared<detail::Binding>(typeid(Contract), ReadableTypeName(typeid(Contract)));
    detail::SetConcrete<Contract, Contract>(*binding);
    return binding;
  }
  template <class T>
  static T* FirstOf(GameObject& copy);

  std::shared_ptr<detail::Binding> Add(std::shared_ptr<detail::Binding> binding, bool replace);
  // The container holding the nearest binding of the contract, with the binding.
  std::pair<DiContainer*, std::shared_ptr<detail::Binding>> FindBinding(std::type_index contract) const;
  void* ResolvePointer(std::type_index contract, const detail::ResolutionLink* chain, bool required);
  void* Provide(detail::Binding& binding, const detail::ResolutionLink* chain);
  void* Use(const detail::Binding& binding) const;
  // Builds the template's copy, not yet injected, and finds the binding's component on it.
  detail::BoundInstance CreateFromPrefab(detail::Binding& binding, GameObject*& copy);
  GameObject& BuildCopy(const ObjectTemplate& prefab, Transform* parent);
  std::string CannotMake(const detail::Binding& binding) const;
  GameObject& Copy(const ObjectTemplate& prefab, Transform* parent, const glm::vec3* position,
                   const glm::quat* rotation, const detail::ResolutionLink* chain);
  void InjectHierarchy(GameObject& object, const detail::ResolutionLink* chain);
  void InjectOne(Component& component, const detail::ResolutionLink* chain);
  Scene& SceneForCopies(const ObjectTemplate& prefab) const;
  InjectionError MissingComponent(GameObject& copy, const std::string& wanted, const ObjectTemplate& prefab,
                                  const std::string& contract = {});

  std::string name;
  std::shared_ptr<DiContainer> parent;
  Scene* scene = nullptr;
  int sceneHandle = 0;
  bool built = false;
  std::vector<std::shared_ptr<detail::Binding>> bindings;  // installation order
  std::unordered_map<std::type_index, std::shared_ptr<detail::Binding>> bindingIndex;
  std::shared_ptr<detail::InjectedSet> injected;  // shared by the whole family
};

}  // namespace Engine

#include "platform/core/GameObject.h"

namespace Engine {

template <class T>
T* DiContainer::FirstOf(GameObject& copy) {
  return copy.GetComponentInChildren<T>(true);
}

}  // namespace Engine
