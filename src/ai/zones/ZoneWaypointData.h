#pragma once
// A point of a zone, found under the zone's object; a hiding-place waypoint marks one beside a
// hiding place (searches prefer them).
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class ZoneWaypointData : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ZoneWaypointData>&) {}
  glm::vec3 Position() const;
};

class HidingPlaceZoneWaypointData final : public ZoneWaypointData {
 public:
  static void Reflect(Engine::TypeBuilder<HidingPlaceZoneWaypointData>&) {}
};

}  // namespace Orvalis::Game::IA
