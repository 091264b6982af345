#pragma once
// A scene object: name, tag, layer, activity, a static flag, a Transform and components in their
// added order. The static flag marks scenery the level expects never to move; game code may clear
// it when something starts moving such an object.
// Objects are owned by their scene (roots) or their parent; create them with Create, never with
// new. Creating, activating, deactivating or destroying one inside any callback is safe: destroy
// is deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {

class Scene;
class Transform;

class GameObject final : public Object {
 public:
  // Creates an active object in `parent`'s scene, or at the root of the active scene.
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
  static GameObject& CreateInScene(Scene& scene, std::string name = "GameObject");

  ~GameObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string value) { tag = std::move(value); }
  bool CompareTag(std::string_view value) const { return tag == value; }
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }
  bool IsStatic() const { return isStatic; }
  void SetStatic(bool value) { isStatic = value; }

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool value);

  Transform& transform() const { return *transformPtr; }
  Scene* GetScene() const { return scene; }

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    AddComponent(std::move(component));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  // Lookups by type or interface pass by components whose injection failed (their services are
  // missing); Components() lists every one.
  // Components on this object, in added order (the Transform first).
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->InjectionFailed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->InjectionFailed()) found.push_back(t);
    return found;
  }
  // This object first, then its descendants depth-first in child order. Without includeInactive,
  // objects inactive in the hierarchy are skipped.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its parents up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  // Visits this object and its descendants, depth-first in child order.
  template <class F>
  void VisitHierarchy(F&& visit, bool includeInactive = true) const;

 private:
  friend class Runtime;
  friend class Transform;
  friend class Scene;
  friend class Component;
  struct Key {};

 public:
  explicit GameObject(Key, std::string name);

 private:
  static GameObject& Make(std::string name, Scene* scene, Transform* parent);

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool activeSelf = true;
  bool isStatic = false;
  bool destroyQueued = false;
  bool dontDestroyOnLoad = false;
  bool detachPending = false;  // destroyed, still in its parent's or scene's list until the pass ends
  Scene* scene = nullptr;
  Transform* transformPtr = nullptr;
  std::vector<std::unique_ptr<Component>> components;
  std::vector<std::unique_ptr<Component>> removed;  // destroyed components, kept while the object lives
};

}  // namespace Engine

#include "platform/core/Transform.h"

namespace Engine {

template <class F>
void GameObject::VisitHierarchy(F&& visit, bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  visit(const_cast<GameObject&>(*this));
  for (size_t i = 0; i < transformPtr->ChildCount(); ++i)
    transformPtr->GetChild(i)->gameObject().VisitHierarchy(visit, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || ActiveInHierarchy())
    if (auto* t = GetComponent<T>()) return t;
  for (size_t i = 0; i < transformPtr->ChildCount(); ++i)
    if (auto* t = transformPtr->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitHierarchy(
      [&](GameObject& go) {
        for (const auto& c : go.components)
          if (auto* t = dynamic_cast<T*>(c.get()); t && !c->InjectionFailed()) found.push_back(t);
      },
      includeInactive);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transformPtr; t; t = t->Parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.ActiveInHierarchy()) continue;
    if (auto* c = go.GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> found;
  for (const Transform* t = transformPtr; t; t = t->Parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.ActiveInHierarchy()) continue;
    for (auto* c : go.GetComponents<T>()) found.push_back(c);
  }
  return found;
}

template <class T>
T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine
