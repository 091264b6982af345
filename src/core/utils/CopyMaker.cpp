/*
 * MakeCopy works in one pass: it resolves the source, instantiates it through the injected
 * factory, throws the copy if a force is set, schedules its destruction and raises OnCopied.
 * Listeners therefore run after the setup, but the event carries no reference to the copy. Inject
 * must have run before the first call.
 */
#include "core/utils/CopyMaker.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Utils {

void CopyMaker::Inject(Engine::Resolver& resolver) { orvalisFactory = &resolver.Resolve<IOrvalisFactory>(); }

Engine::GameObject* CopyMaker::MakeCopy() {
  const Engine::ObjectTemplate* source = objectToCopy.Get();
  if (!source) {
    Engine::Debug::LogWarning(fmt::format("{}: 'objectToCopy' names nothing to copy; no copy is made", Name()));
    return nullptr;
  }
  Engine::GameObject& copy = orvalisFactory->InstantiatePrefab(*source);

  // With addForce at (0, 0, 0) the whole block is skipped, so freezeRotation has no effect and the
  // copy keeps the pose it was made with.
  if (addForce != glm::vec3(0.0f)) {
    if (const Engine::GameObject* original = objectToCopy.Object())
      copy.transform().SetPositionAndRotation(original->transform().Position(), original->transform().Rotation());
    // A copy that already carries a body is thrown with it: an object holds one body at most.
    Engine::Rigidbody* body = copy.GetComponent<Engine::Rigidbody>();
    if (!body) body = &copy.AddComponent<Engine::Rigidbody>();
    // Only the collider this lookup returns is enabled; any further ones are left as they are.
    if (auto* collider = copy.GetComponent<Engine::Collider>()) collider->SetEnabled(true);
    // Made dynamic before the force is added, as a kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    body->AddForce(addForce, Engine::ForceMode::Force);
    body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
    body->SetFreezeRotation(freezeRotation);
  }

  // Only exactly -1 keeps the copy: 2.5 destroys it after 2.5 seconds, and 0 schedules a
  // destruction too.
  if (destroyCopyOnSeconds != -1.0f) Engine::Destroy(copy, destroyCopyOnSeconds);

  OnCopied.Raise();
  return &copy;
}

void CopyMaker::Reflect(Engine::TypeBuilder<CopyMaker>& t) {
  t.Field("objectToCopy", &CopyMaker::objectToCopy)
      .Field("addForce", &CopyMaker::addForce)
      .Field("destroyCopyOnSeconds", &CopyMaker::destroyCopyOnSeconds)
      .Field("freezeRotation", &CopyMaker::freezeRotation);
}

BRASK_REGISTER_COMPONENT(CopyMaker);

}  // namespace Orvalis::Utils
