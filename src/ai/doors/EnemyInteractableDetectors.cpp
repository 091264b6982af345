/*
 * Reports doors an enemy should open ahead of it or close behind it, both through
 * OnInteractionDetected. The forward detector polls with a ray in a coroutine that BeginAbility
 * starts and a false checking flag ends. The closing detector waits for a trigger exit and judges
 * it later in JudgeExit. The event's last argument tells the cases apart: false from the ray, true
 * for an open door left behind.
 */
#include "ai/doors/EnemyInteractableDetectors.h"

#include <fmt/format.h>

#include "ai/doors/IEnemyDoorTrigger.h"
#include "ai/doors/IInteractableByEnemy.h"
#include "core/utils/ITimeAdapter.h"
#include "interaction/IOpenClose.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void EnemyInteractableDetector::Inject(Engine::Resolver& resolver) { Inject(resolver.TryResolve<Utils::ITimeAdapter>()); }

void EnemyInteractableDetector::BeginAbility() {
  // Set before Probe starts, because its loop tests the flag first and would otherwise end without
  // a probe.
  checking = true;
  Probe().Forget();
}

void EnemyInteractableDetector::ProbeOnce() {
  Engine::Transform* origin = originTransform.Get();
  // The origin supplies only the starting point; the direction comes from this component's own
  // transform.
  const glm::vec3 from = origin ? origin->Position() : transform().Position();
  Engine::RaycastHit hit;
  // minDistance is the length of the ray: at 0.6, a door 0.8 away is not found. Trigger colliders
  // are ignored, so doorway volumes do not block it.
  if (!Engine::Physics::Raycast(from, transform().Forward(), hit, minDistance, layersToCheck,
                                Engine::QueryTriggerInteraction::Ignore) ||
      !hit.gameObject)
    return;
  lastHitNormal = hit.normal;
  auto* interactable = hit.gameObject->GetComponent<IInteractableByEnemy>();
  if (!interactable) {
    if (debugs) Engine::Debug::Log("detecta otra cosa: " + hit.gameObject->Name());
    return;
  }
  if (!interactable->Enabled()) {
    if (debugs) Engine::Debug::Log("Interactable NO enabled");
    return;
  }
  if (debugs) Engine::Debug::Log("interactable found");
  // An interactable that is not an IOpenClose skips this test and is reported each time the ray
  // strikes it.
  if (auto* door = hit.gameObject->GetComponent<Interaction::IOpenClose>()) {
    if (door->IsOpen()) return;
    if (debugs) Engine::Debug::Log("Try to Open Interactable");
  }
  OnInteractionDetected.Raise(interactable, lastHitNormal, false);
}

Engine::Task<> EnemyInteractableDetector::Probe() {
  // Read once per start, so changing canInteract later does not stop a running loop.
  if (!canInteract) co_return;
  // Tested again after each wait, since the ability may have stopped or the component been
  // destroyed meanwhile.
  while (checking && !IsDestroyed()) {
    ProbeOnce();
    // Without a time adapter the loop could not pause, so it ends after a single probe.
    if (!timeAdapter) co_return;
    // Seconds become whole milliseconds: 0.5 gives 500, and any fraction is cut off.
    Engine::Task<> wait = timeAdapter->Delay(static_cast<int>(secondsBetweenChecking * 1000.0f));
    co_await wait;
  }
}

void EnemyInteractableDoorCloseDetector::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Utils::ITimeAdapter>());
}

void EnemyInteractableDoorCloseDetector::OnTriggerExit(Engine::Collider& other) {
  if (!checking || !other.gameObject().GetComponent<IEnemyDoorTrigger>()) return;
  // Passed as a Ref because the doorway object may be gone when the coroutine resumes.
  JudgeExit(Engine::Ref<Engine::GameObject>(&other.gameObject())).Forget();
}

Engine::Task<> EnemyInteractableDoorCloseDetector::JudgeExit(Engine::Ref<Engine::GameObject> doorway) {
  if (timeAdapter) {
    Engine::Task<> settle = timeAdapter->Yield();
    co_await settle;
    if (IsDestroyed()) co_return;
  }
  Engine::GameObject* object = doorway.Get();
  auto* trigger = object ? object->GetComponent<IEnemyDoorTrigger>() : nullptr;
  // The ability may have been stopped during the yield, so checking is tested again.
  if (!checking || !trigger) co_return;
  Interaction::IOpenClose* door = trigger->Door();
  // When two enemies share the doorway, the first to leave finds a count of 1 and reports nothing;
  // the last one reports the door.
  if (!door || !door->IsOpen() || trigger->IsSomeoneCrossing()) co_return;
  // No ray was cast, so the normal is zero.
  OnInteractionDetected.Raise(trigger->Interactable(), glm::vec3(0.0f), door->IsOpen());
}

void EnemyInteractableDetector::Reflect(Engine::TypeBuilder<EnemyInteractableDetector>& t) {
  t.Field("layersToCheck", &EnemyInteractableDetector::layersToCheck)
      .Field("originTransform", &EnemyInteractableDetector::originTransform)
      .Field("secondsBetweenChecking", &EnemyInteractableDetector::secondsBetweenChecking)
      .Field("minDistance", &EnemyInteractableDetector::minDistance)
      .Field("canInteract", &EnemyInteractableDetector::canInteract)
      .Field("debugs", &EnemyInteractableDetector::debugs);
}

BRASK_REGISTER_COMPONENT(EnemyInteractableDetector);
BRASK_REGISTER_COMPONENT(EnemyInteractableDoorCloseDetector);

}  // namespace Orvalis::Game::IA
