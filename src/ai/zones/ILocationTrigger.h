#pragma once
// One zone of the zone graph: a trigger volume with its waypoints, location, localized name and
// picture. Zones are built when their objects are created and do not change.
#include <string>
#include <vector>

#include "ai/zones/IZoneTrigger.h"
#include "core/services/Location.h"

namespace Engine {
class Sprite;
}
namespace Orvalis::Game::Audio {
class IAudioZone;
}
namespace Orvalis::Game::Environment {
class ITeleportZone;
}

namespace Orvalis::Game::IA {

class ZoneWaypointData;

class ILocationTrigger : public virtual IZoneTrigger {
 public:
  virtual Location ZoneLocation() const = 0;
  // Drawn uniformly; null when the zone has no waypoint.
  virtual ZoneWaypointData* GetRandomWaypoint() const = 0;
  virtual const std::vector<ZoneWaypointData*>& Waypoints() const = 0;
  virtual const std::string& TriggerName() const = 0;
  // Localized at the call.
  virtual std::string LocationName() const = 0;
  virtual const Engine::Sprite& LocationSprite() const = 0;
  virtual bool AvailableAsStartPoint() const = 0;
  // The audio zone on the zone's object; null when there is none.
  virtual Audio::IAudioZone* AudioZone() const = 0;
  // The teleport part on the zone's object; null when there is none.
  virtual Environment::ITeleportZone* TeleportZone() const { return nullptr; }
  // Rebuilds the waypoint lists from the active waypoints below the zone; a zone that keeps no
  // list has nothing to rebuild.
  virtual void UpdateWps() {}
};

}  // namespace Orvalis::Game::IA
