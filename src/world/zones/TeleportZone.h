/*
 * Declares a component that describes one zone to the teleport controller, and a second one that
 * relocates enemies. Zones are linked by name and not by pointer: the controller compares one
 * zone's ZoneToTeleportName with the ZoneName of the others, so renaming a zone means renaming the
 * links that lead to it.
 */
#pragma once
// The teleport data of one zone of the zone graph, all level data.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/zones/ITeleportZone.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Environment {

class TeleportZone final : public Engine::Component, public ITeleportZone {
 public:
  static void Reflect(Engine::TypeBuilder<TeleportZone>& t);

  // Null when none is assigned; the controller then returns movement and look to the player
  // itself.
  Player::IPlayAnimation* EnterPlayAnimation() const override { return enterPlayAnimation.Get(); }
  Player::IPlayAnimation* ExitPlayAnimation() const override { return exitPlayAnimation.Get(); }
  // Read when this zone is the origin, while FadeInDuration is read when it is the destination.
  float FadeOutDuration() const override { return fadeOutDuration; }
  float FadeInDuration() const override { return fadeInDuration; }
  // Tested on the origin only: in games that start at the initial location, a zone without a
  // mission starts no teleport.
  bool HasMission() const override { return hasMission; }
  IA::Location Location() const override { return location; }
  const std::string& ZoneName() const override { return zoneName; }
  const std::string& ZoneToTeleportName() const override { return zoneToTeleportName; }
  glm::vec3 Position() const override;
  glm::vec3 Rotation() const override;
  Engine::Collider* TriggerCollider() const override;

 protected:
  void Awake() override;

 private:
  IA::Location location = IA::Location::None;
  std::string zoneName;
  std::string zoneToTeleportName;
  // Also the source of Position and Rotation, so replacing it moves the reported pose of the zone.
  Engine::Ref<Player::IPlayAnimation> enterPlayAnimation;
  float fadeInDuration = 0.0f;
  Engine::Ref<Player::IPlayAnimation> exitPlayAnimation;
  float fadeOutDuration = 0.0f;
  std::vector<Engine::Ref<Engine::Collider>> collidersToAvoid;
  bool hasMission = false;
};

// Places an enemy that walks into its trigger at `transformToTeleport` at once.
class TeleportEnemyOnTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<TeleportEnemyOnTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<Engine::Transform> transformToTeleport;
};

}  // namespace Orvalis::Game::Environment
