#pragma once
// The zone graph of the loaded scenes, collected once per game after the game scene has loaded,
// and the enemies' questions about where to go next. Each query speaks for the asking detector
// (its current and previous zone and its zone limits) and answers null when the graph offers no
// place.
#include <glm/vec3.hpp>

#include "core/services/Location.h"

namespace Orvalis::Game::IA {

class IZoneDetector;
class ZoneTrigger;
class ZoneWaypointData;

class IZonesDataProvider {
 public:
  virtual ~IZonesDataProvider() = default;
  // Collects the zone connectors, zones, escape zones and enter zones of the loaded scenes.
  virtual void OnStartGame() = 0;
  virtual ZoneWaypointData* GetDestinationToSearch(IZoneDetector& detector, glm::vec3 lastSeenPosition) = 0;
  virtual ZoneWaypointData* GetDestinationToPatrol(IZoneDetector& detector, glm::vec3 currentPosition) = 0;
  virtual ZoneTrigger* GetStartZoneForLocation(IZoneDetector& detector, Location location) = 0;
  virtual ZoneWaypointData* GetWaypointToEscapeFromCurrentLocation(IZoneDetector& detector) = 0;
  virtual bool IsInEscapeZone(IZoneDetector& detector, glm::vec3 position) = 0;
};

}  // namespace Orvalis::Game::IA
