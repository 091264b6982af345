/*
 * Reduces the stream of controller contacts to tag changes, which PlayerSoundEvents listens to for
 * its floor sounds.
 */
#include "player/ragdoll/FloorDetector.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/reflection/Reflection.h"

void FloorDetector::OnControllerColliderHit(const Engine::ControllerColliderHit& hit) {
  if (!hit.collider) return;
  const std::string& tag = hit.collider->gameObject().Tag();
  if (tag == lastTag) return;
  // Stored before raising, so a handler that calls LastTag already reads the new tag.
  lastTag = tag;
  OnFloorTagChanged.Raise(lastTag);
}

void FloorDetector::Reflect(Engine::TypeBuilder<FloorDetector>&) {}

BRASK_REGISTER_COMPONENT(FloorDetector);
