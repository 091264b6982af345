/*
 * Hands enemies the transforms that stand for the target and its feet, and publishes the record's
 * parts to reflection.
 */
#include "player/TargetBehaviour.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

Engine::Transform* TargetBehaviour::Transform() const { return &transform(); }

Engine::Transform* TargetBehaviour::FeetPosition() const {
  // The feet reference is resolved on each call, so the fallback follows later changes to it and
  // the result is never null.
  Engine::Transform* feet = feetPos.Get();
  return feet ? feet : &transform();
}

void TargetCollidersCheckPosition::Reflect(Engine::TypeBuilder<TargetCollidersCheckPosition>& t) {
  t.Field("Collider", &TargetCollidersCheckPosition::Collider)
      .Field("CheckPosition", &TargetCollidersCheckPosition::CheckPosition);
}

void TargetBehaviour::Reflect(Engine::TypeBuilder<TargetBehaviour>& t) {
  // Reflection knows the flag as "IsVisible", not by its member name.
  t.Field("IsVisible", &TargetBehaviour::isVisible)
      .Field("MaskedToEnemiesWithLevel", &TargetBehaviour::maskedToEnemiesWithLevel)
      .Field("feetPos", &TargetBehaviour::feetPos)
      .Field("targetCollidersCheckPositionFree", &TargetBehaviour::targetCollidersCheckPositionFree);
}

BRASK_REGISTER_COMPONENT(TargetBehaviour);

}  // namespace Orvalis::Game::IA
