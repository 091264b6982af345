#include "platform/di/DiContainer.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Engine {
namespace {
// The component whose Inject is running, innermost first through nested copies.
Component*& InjectingComponent() {
  static Component* current = nullptr;
  return current;
}
}  // namespace

namespace detail {

// Components injected by a family of containers. An entry counts while its object lives, so a
// new component at the address of a freed one is not mistaken for it.
struct InjectedSet {
  std::unordered_map<const Component*, std::weak_ptr<Object>> entries;
  size_t pruneAt = 256;

  bool Contains(const Component& component) const {
    auto it = entries.find(&component);
    return it != entries.end() && !it->second.expired();
  }
  void Add(const Component& component) {
    entries[&component] = component.weak_from_this();
    if (entries.size() < pruneAt) return;
    for (auto it = entries.begin(); it != entries.end();) it = it->second.expired() ? entries.erase(it) : std::next(it);
    pruneAt = std::max<size_t>(256, entries.size() * 2);
  }
};

const std::string& ContainerName(const DiContainer& container) { return container.Name(); }

void OnNonLazy(DiContainer& container, const std::shared_ptr<Binding>& binding) {
  if (!container.built || binding->created) return;
  auto it = container.bindingIndex.find(binding->contract);
  if (it == container.bindingIndex.end() || it->second != binding) return;  // replaced meanwhile
  container.Provide(*binding, nullptr);
}

}  // namespace detail

namespace {

using detail::Binding;
using detail::BoundInstance;
using detail::ResolutionLink;

std::vector<std::string> ChainNames(const ResolutionLink* chain) {
  std::vector<std::string> names;
  for (const ResolutionLink* link = chain; link; link = link->outer) names.push_back(ReadableTypeName(link->contract));
  std::reverse(names.begin(), names.end());
  return names;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) text += separator;
    text += parts[i];
  }
  return text;
}

// "IA -> IB -> IA", from the contract's first appearance in the chain of creations in progress.
std::string CycleText(std::type_index contract, const ResolutionLink* chain) {
  std::vector<std::type_index> order;
  for (const ResolutionLink* link = chain; link; link = link->outer) order.push_back(link->contract);
  std::reverse(order.begin(), order.end());
  std::vector<std::string> names;
  auto first = std::find(order.begin(), order.end(), contract);
  // Not in the chain: the creation was entered through a call that started a new chain.
  if (first == order.end()) names.push_back(ReadableTypeName(contract));
  for (auto it = first == order.end() ? order.begin() : first; it != order.end(); ++it)
    names.push_back(ReadableTypeName(*it));
  names.push_back(ReadableTypeName(contract));
  return Join(names, " -> ");
}

}  // namespace

DiContainer::DiContainer(std::string name, std::shared_ptr<DiContainer> parent, Scene* scene)
    : name(std::move(name)),
      parent(std::move(parent)),
      scene(scene),
      sceneHandle(scene ? scene->Handle() : 0),
      injected(this->parent ? this->parent->injected : std::make_shared<detail::InjectedSet>()) {}

DiContainer::~DiContainer() {
  // What the services made here were given ends with this container: their waits never resume.
  for (const auto& binding : bindings)
    if (binding->instance.madeService) detail::EndOwnedFrames(*binding->instance.madeService);
  // Later services may use earlier ones while they go, so they go in reverse installation order.
  bindingIndex.clear();
  while (!bindings.empty()) bindings.pop_back();
}

std::shared_ptr<Binding> DiContainer::Add(std::shared_ptr<Binding> binding, bool replace) {
  auto it = bindingIndex.find(binding->contract);
  if (it != bindingIndex.end()) {
    if (!replace)
      throw InjectionError(fmt::format("{} is already bound in context '{}'; use Rebind to replace its binding",
                                       binding->contractName, name));
    bindings.erase(std::remove(bindings.begin(), bindings.end(), it->second), bindings.end());
    bindingIndex.erase(it);
  }
  bindings.push_back(binding);
  bindingIndex.emplace(binding->contract, binding);
  return binding;
}

void DiContainer::Build() {
  if (built) return;
  built = true;
  std::vector<std::string> failures;
  const auto snapshot = bindings;  // eager creations may bind more
  for (const auto& binding : snapshot) {
    if (binding->created) continue;
    try {
      if (binding->nonLazy) Provide(*binding, nullptr);
      else if (!binding->prefab && !binding->construct) throw InjectionError(CannotMake(*binding));
    } catch (const std::exception& e) {
      failures.emplace_back(e.what());
    }
  }
  if (!failures.empty()) throw InjectionError(Join(failures, "\n"));
}

std::pair<DiContainer*, std::shared_ptr<Binding>> DiContainer::FindBinding(std::type_index contract) const {
  for (const DiContainer* c = this; c; c = c->parent.get()) {
    auto it = c->bindingIndex.find(contract);
    if (it != c->bindingIndex.end()) return {const_cast<DiContainer*>(c), it->second};
  }
  return {nullptr, nullptr};
}

void* DiContainer::ResolvePointer(std::type_index contract, const ResolutionLink* chain, bool required) {
  auto [owner, binding] = FindBinding(contract);
  if (binding) return owner->Provide(*binding, chain);
  if (!required) return nullptr;
  std::string message = fmt::format("No binding for {} in context '{}'", ReadableTypeName(contract), name);
  if (chain) message += fmt::format(" (needed to make {})", Join(ChainNames(chain), " -> "));
  throw InjectionError(message);
}

void* DiContainer::Provide(Binding& binding, const ResolutionLink* chain) {
  if (binding.created) return Use(binding);
  if (binding.creating) throw InjectionError("Dependency cycle: " + CycleText(binding.contract, chain));
  if (!binding.prefab && !binding.construct) throw InjectionError(CannotMake(binding));

  const ResolutionLink link{binding.contract, chain};
  // A template's copy awakes once it has been injected, when this scope ends.
  std::optional<Runtime::ConstructionScope> construction;
  if (binding.prefab) construction.emplace(Runtime::Current());
  binding.creating = true;
  struct Creating {
    Binding& binding;
    ~Creating() { binding.creating = false; }
  } creating{binding};
  // Made, recorded as the instance, then injected: a service whose injection reaches back to it
  // (the pause controller needing the audio provider needing the ads service needing the pause
  // controller) receives the instance being made, as field injection allows.
  GameObject* copy = nullptr;
  Binding::Made made;
  if (binding.prefab) {
    made.instance = CreateFromPrefab(binding, copy);
  } else {
    auto construct = binding.construct;  // the binding may be replaced while it runs
    made = construct();
  }
  binding.instance = made.instance;
  binding.created = true;
  binding.creating = false;
  try {
    Resolver resolver(*this, &link);
    if (copy) InjectHierarchy(*copy, &link);
    else if (made.inject) made.inject(resolver);
  } catch (...) {
    binding.created = false;
    binding.instance = {};
    if (copy) Runtime::Current().DestroyImmediate(*copy);
    throw;
  }
  return Use(binding);
}

void* DiContainer::Use(const Binding& binding) const {
  if (binding.instance.Gone())
    throw InjectionError(fmt::format("The {} bound in context '{}' has been destroyed", binding.contractName, name));
  if (auto* component = dynamic_cast<Component*>(binding.instance.object)) {
    if (component->InjectionFailed())
      throw InjectionError(fmt::format("The {} bound in context '{}' (on '{}') could not be injected and does not run",
                                       binding.contractName, name, component->transform().Path()));
    // Its injection may still fail after this one's: the receiver checks before it first runs.
    if (Component* receiver = InjectingComponent(); receiver && receiver != component)
      receiver->receivedServices.push_back(component->weak_from_this());
  }
  return binding.instance.pointer;
}

std::string DiContainer::CannotMake(const Binding& binding) const {
  return fmt::format("{} in context '{}' cannot be made: {} {}; bind it To<T>(), FromInstance or "
                     "FromComponentInNewPrefab",
                     binding.contractName, name, binding.concreteName,
                     binding.cannotConstruct ? binding.cannotConstruct : "has no source");
}

BoundInstance DiContainer::CreateFromPrefab(Binding& binding, GameObject*& copyOut) {
  const std::shared_ptr<ObjectTemplate> prefab = binding.prefab;  // kept while a Rebind may drop it
  auto* match = binding.match;
  GameObject& copy = BuildCopy(*prefab, nullptr);
  for (Component* component : copy.GetComponentsInChildren<Component>(true)) {
    if (void* pointer = match(*component)) {
      BoundInstance instance;
      instance.pointer = pointer;
      instance.object = component;
      instance.objectOwner = component->weak_from_this();
      copyOut = &copy;
      return instance;
    }
  }
  throw MissingComponent(copy, binding.concreteName, *prefab, binding.contractName);
}

InjectionError DiContainer::MissingComponent(GameObject& copy, const std::string& wanted, const ObjectTemplate& prefab,
                                             const std::string& contract) {
  Runtime::Current().DestroyImmediate(copy);
  if (contract.empty())
    return InjectionError(
        fmt::format("Template '{}' has no {} component (copied in context '{}')", prefab.TemplateName(), wanted, name));
  return InjectionError(fmt::format("Template '{}' has no {} component for the binding of {} in context '{}'",
                                    prefab.TemplateName(), wanted, contract, name));
}

GameObject& DiContainer::InstantiatePrefab(const ObjectTemplate& prefab, Transform* parentTransform) {
  return Copy(prefab, parentTransform, nullptr, nullptr, nullptr);
}

GameObject& DiContainer::InstantiatePrefab(const ObjectTemplate& prefab, glm::vec3 position, glm::quat rotation,
                                           Transform* parentTransform) {
  return Copy(prefab, parentTransform, &position, &rotation, nullptr);
}

GameObject& DiContainer::Copy(const ObjectTemplate& prefab, Transform* parentTransform, const glm::vec3* position,
                              const glm::quat* rotation, const ResolutionLink* chain) {
  Runtime& runtime = Runtime::Current();
  if (parentTransform && (parentTransform->IsDestroyed() || !parentTransform->gameObject().GetScene()))
    throw InjectionError(fmt::format("Cannot copy template '{}' in context '{}': its parent has been destroyed",
                                     prefab.TemplateName(), name));
  // Nothing of the copy awakes before this scope ends, so injection comes first.
  Runtime::ConstructionScope scope(runtime);
  GameObject& copy = BuildCopy(prefab, parentTransform);
  if (position) copy.transform().SetPositionAndRotation(*position, *rotation);
  try {
    InjectHierarchy(copy, chain);
  } catch (...) {
    runtime.DestroyImmediate(copy);
    throw;
  }
  return copy;
}

GameObject& DiContainer::BuildCopy(const ObjectTemplate& prefab, Transform* parentTransform) {
  Scene& target = parentTransform ? *parentTransform->gameObject().GetScene() : SceneForCopies(prefab);
  return prefab.Build(target, parentTransform);
}

Scene& DiContainer::SceneForCopies(const ObjectTemplate& prefab) const {
  Runtime& runtime = Runtime::Current();
  if (scene) {
    // Compared by address and handle: an unloaded scene's address may be reused by a new one.
    for (Scene* loaded : runtime.LoadedScenes())
      if (loaded == scene && loaded->Handle() == sceneHandle) return *loaded;
    throw InjectionError(fmt::format("Cannot copy template '{}' in context '{}': the context's scene has been unloaded",
                                     prefab.TemplateName(), name));
  }
  if (Scene* active = runtime.ActiveScene()) return *active;
  return runtime.CreateScene("Untitled");
}

void DiContainer::InjectGameObject(GameObject& object) { InjectHierarchy(object, nullptr); }

void DiContainer::InjectHierarchy(GameObject& object, const ResolutionLink* chain) {
  // Listed first: an Inject may add objects, which are injected where they are made.
  std::vector<Ref<Component>> components;
  for (Component* component : object.GetComponentsInChildren<Component>(true))
    if (!dynamic_cast<Transform*>(component)) components.emplace_back(component);
  for (const auto& ref : components)
    if (Component* component = ref.Get()) InjectOne(*component, chain);
}

void DiContainer::Inject(Component& component) {
  if (dynamic_cast<Transform*>(&component)) return;
  InjectOne(component, nullptr);
}

void DiContainer::InjectOne(Component& component, const ResolutionLink* chain) {
  if (injected->Contains(component)) return;
  injected->Add(component);
  Resolver resolver(*this, chain);
  struct Injecting {
    Component* previous = InjectingComponent();
    explicit Injecting(Component& component) { InjectingComponent() = &component; }
    ~Injecting() { InjectingComponent() = previous; }
  } injecting{component};
  try {
    component.Inject(resolver);
  } catch (...) {
    // Its services are missing: running it would reach them through null pointers.
    component.injectionFailed = true;
    if (component.awoken) component.SetEnabled(false);
    else component.enabled = false;
    throw;
  }
}

void DiContainer::Inject(Injectable& object) {
  Resolver resolver(*this);
  object.Inject(resolver);
}

bool DiContainer::IsInjected(const Component& component) const { return injected->Contains(component); }

}  // namespace Engine
