/*
 * Supplies the data of a teleport zone and moves enemies that touch a separate trigger. Fade times
 * are forced into range in Awake, so the getters return the corrected values afterwards. The zone
 * keeps no pose of its own: position and rotation are read from the enter animation's transform on
 * each call. The enemy trigger shares no state with the zones.
 */
#include "world/zones/TeleportZone.h"

#include <algorithm>

#include <fmt/format.h>

#include "ai/movement/IEnemyWalker.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/animations/IPlayAnimation.h"

namespace Orvalis::Game::Environment {

void TeleportZone::Awake() {
  // Going through pointers corrects both fields in place: 4.5 becomes 3 and -1 becomes 0, each
  // with a warning, while exactly 0 or 3 passes untouched.
  for (float* fade : {&fadeInDuration, &fadeOutDuration}) {
    if (*fade >= 0.0f && *fade <= 3.0f) continue;
    Engine::Debug::LogWarning(fmt::format("{}: a fade of {} s lies outside 0 to 3 s; using {}", Name(), *fade,
                                          std::clamp(*fade, 0.0f, 3.0f)));
    *fade = std::clamp(*fade, 0.0f, 3.0f);
  }
}

// Without an enter animation, or with one that has no transform, the result is zero, which a
// caller can't tell from a zone really placed at the origin.
glm::vec3 TeleportZone::Position() const {
  Player::IPlayAnimation* animation = enterPlayAnimation.Get();
  return animation && animation->Transform() ? animation->Transform()->Position() : glm::vec3(0.0f);
}

glm::vec3 TeleportZone::Rotation() const {
  Player::IPlayAnimation* animation = enterPlayAnimation.Get();
  return animation && animation->Transform() ? animation->Transform()->EulerAngles() : glm::vec3(0.0f);
}

Engine::Collider* TeleportZone::TriggerCollider() const { return gameObject().GetComponent<Engine::Collider>(); }

// Does nothing without a target, and ignores colliders whose own object has no walker, so other
// objects may pass through the trigger unaffected.
void TeleportEnemyOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  Engine::Transform* target = transformToTeleport.Get();
  if (!target) return;
  if (auto* walker = other.gameObject().GetComponent<IA::IEnemyWalker>()) walker->MoveToTransformInstant(*target);
}

void TeleportZone::Reflect(Engine::TypeBuilder<TeleportZone>& t) {
  t.Field("location", &TeleportZone::location)
      .Field("zoneName", &TeleportZone::zoneName)
      .Field("zoneToTeleportName", &TeleportZone::zoneToTeleportName)
      .Field("enterPlayAnimation", &TeleportZone::enterPlayAnimation)
      .Field("fadeInDuration", &TeleportZone::fadeInDuration)
      .Field("exitPlayAnimation", &TeleportZone::exitPlayAnimation)
      .Field("fadeOutDuration", &TeleportZone::fadeOutDuration)
      .Field("collidersToAvoid", &TeleportZone::collidersToAvoid)
      .Field("hasMission", &TeleportZone::hasMission);
}
void TeleportEnemyOnTriggerEnter::Reflect(Engine::TypeBuilder<TeleportEnemyOnTriggerEnter>& t) {
  t.Field("transformToTeleport", &TeleportEnemyOnTriggerEnter::transformToTeleport);
}

BRASK_REGISTER_COMPONENT(TeleportZone);
BRASK_REGISTER_COMPONENT(TeleportEnemyOnTriggerEnter);

}  // namespace Orvalis::Game::Environment
