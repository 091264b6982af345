/*
 * Creates scene objects, ties components to them and reports changes of activity to the current
 * Runtime. Each way of creating an object ends in Make, which links ownership first and reports
 * activation last, so callbacks meet an object that is already in its parent's or scene's list.
 * Owning pointers run downwards; the scene, parent and owner fields are plain back pointers.
 */
#include "platform/core/GameObject.h"

#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Engine {

GameObject::GameObject(Key, std::string name) : name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Make(std::string name, Scene* scene, Transform* parent) {
  auto object = std::make_shared<GameObject>(Key{}, std::move(name));
  object->self = object;
  auto transform = std::make_unique<Transform>();
  transform->owner = object.get();
  // Shares the object's reference count, so this weak pointer expires with the object and not with
  // the unique_ptr holding the Transform.
  transform->self = std::shared_ptr<Object>(object, transform.get());
  object->transformPtr = transform.get();
  object->components.push_back(std::move(transform));

  if (parent) {
    GameObject& parentObject = parent->gameObject();
    object->scene = parentObject.scene;
    object->transformPtr->parent = parent;
    // children and ownedChildren match index for index; Runtime erases the same position from
    // both.
    parent->children.push_back(object->transformPtr);
    parent->ownedChildren.push_back(object);
  } else {
    object->scene = scene;
    scene->roots.push_back(object);
  }
  GameObject& ref = *object;
  if (ref.ActiveInHierarchy()) Runtime::Current().OnActivated(ref);
  return ref;
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  Runtime& runtime = Runtime::Current();
  Scene* scene = runtime.ActiveScene();
  if (!parent && !scene) scene = &runtime.CreateScene("Untitled");
  return Make(std::move(name), scene, parent);
}

GameObject& GameObject::CreateInScene(Scene& scene, std::string name) {
  return Make(std::move(name), &scene, nullptr);
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = transformPtr; t; t = t->parent)
    if (!t->gameObject().activeSelf) return false;
  return !destroyed;
}

void GameObject::SetActive(bool value) {
  if (activeSelf == value || destroyed) return;
  // Setting a child active under an inactive parent changes only activeSelf: was and now are both
  // false, so no callback runs.
  const bool was = ActiveInHierarchy();
  activeSelf = value;
  const bool now = ActiveInHierarchy();
  if (!was && now) Runtime::Current().OnActivated(*this);
  else if (was && !now) Runtime::Current().OnDeactivated(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) throw std::invalid_argument("AddComponent: null component");
  if (dynamic_cast<Transform*>(component.get()))
    throw std::logic_error("AddComponent: an object has exactly one Transform");
  Component& ref = *component;
  // owner and self must be set before OnComponentAdded, which reads the object and may queue a
  // weak pointer to the component.
  ref.owner = this;
  ref.self = std::shared_ptr<Object>(self.lock(), &ref);
  components.push_back(std::move(component));
  if (!destroyed) Runtime::Current().OnComponentAdded(ref);
  return ref;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> list;
  list.reserve(roots.size());
  // Roots destroyed in a running destroy pass are still listed, so they are filtered out while
  // detachedRoots is above zero.
  for (const auto& r : roots)
    if (detachedRoots == 0 || !r->detachPending) list.push_back(r.get());
  return list;
}

Transform& Component::transform() const { return owner->transform(); }
const std::string& Component::Name() const { return owner->Name(); }
const std::string& Component::Tag() const { return owner->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner->CompareTag(tag); }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  if (!destroyed && owner && Runtime::HasCurrent()) Runtime::Current().OnComponentEnabledChanged(*this);
}

}  // namespace Engine
