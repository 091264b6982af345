#pragma once
// A behaviour attached to a GameObject. The engine calls its lifecycle in this order: Awake and OnEnable when its object first becomes active in the hierarchy (Awake once),
// Start once before its first Update, Update / LateUpdate / FixedUpdate every frame while it is
// enabled and its object active, OnDisable when either stops, OnDestroy when it is destroyed after
// having been awoken. Physics and animation notifications arrive through the virtuals below.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Resolver;
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;
  const std::string& Name() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const { return onEnabled; }
  // InjectionFailed() (on Object): the component's Inject threw, or a service's did; it is
  // disabled for good, never awakes or starts, and cannot be found or referenced.

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Services arrive here when the component's context starts or a factory copies it.
  virtual void Inject(Resolver& resolver) {}

  // The registered type name (reflection); "" for unregistered types.
  virtual std::string_view TypeName() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame calls' own bodies tell the runtime that the type does not override them, and the
  // runtime stops calling them on this component.
  virtual void Update() { frameCalls &= ~UpdateCall; }
  virtual void LateUpdate() { frameCalls &= ~LateUpdateCall; }
  virtual void FixedUpdate() { frameCalls &= ~FixedUpdateCall; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // Physics notifications (to components on the objects involved and on the body's object).
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}
  // A particle of a particle system on this object hit `other` (particle systems with collision).
  virtual void OnParticleCollision(GameObject& other) {}

 private:
  friend class GameObject;
  friend class Runtime;
  friend class DiContainer;

  GameObject* owner = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool onEnabled = false;     // OnEnable called, OnDisable not yet
  bool startQueued = false;
  bool destroyQueued = false;
  enum : unsigned char { UpdateCall = 1, LateUpdateCall = 2, FixedUpdateCall = 4 };
  unsigned char frameCalls = UpdateCall | LateUpdateCall | FixedUpdateCall;  // not yet shown unneeded
  int frameSlots[3] = {-1, -1, -1};  // slots in the runtime's lists of Update, LateUpdate, FixedUpdate
  bool counted = false;              // counted among the enabled behaviours
  // The components this one received as services, checked before it first runs.
  std::vector<std::weak_ptr<Object>> receivedServices;
};

}  // namespace Engine
