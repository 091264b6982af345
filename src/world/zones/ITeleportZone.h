#pragma once
// The teleport part of a zone of the zone graph: where it leads (the zone named
// ZoneToTeleportName), the animations played when the player leaves from it and arrives at it,
// the fades of the transition view, and whether it starts a mission in games that begin at the
// initial location.
#include <string>

#include <glm/vec3.hpp>

#include "core/services/Location.h"

namespace Engine {
class Collider;
}
namespace Orvalis::Game::Player {
class IPlayAnimation;
}

namespace Orvalis::Game::Environment {

class ITeleportZone {
 public:
  virtual ~ITeleportZone() = default;
  virtual Player::IPlayAnimation* EnterPlayAnimation() const = 0;
  virtual Player::IPlayAnimation* ExitPlayAnimation() const = 0;
  virtual float FadeOutDuration() const = 0;
  virtual float FadeInDuration() const = 0;
  virtual bool HasMission() const = 0;
  virtual IA::Location Location() const = 0;
  virtual const std::string& ZoneName() const = 0;
  virtual const std::string& ZoneToTeleportName() const = 0;
  // The world position and Euler angles of the enter animation's transform (zero without one).
  virtual glm::vec3 Position() const = 0;
  virtual glm::vec3 Rotation() const = 0;
  virtual Engine::Collider* TriggerCollider() const = 0;
};

}  // namespace Orvalis::Game::Environment
