#pragma once
// A zone of the zone graph: its location, localized name, picture and whether enemies with a
// random start may start in it. Its waypoints (hiding-place ones included) are every waypoint on
// its active objects and their active descendants, in hierarchy order, taken when it is created.
// Escape zones are ways out of a location; enter zones mark the ways in.
#include <string>
#include <vector>

#include "ai/zones/ILocationTrigger.h"
#include "platform/core/Component.h"
#include "platform/ui/widgets/Sprite.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Game::IA {

class HidingPlaceZoneWaypointData;

class ZoneTrigger : public Engine::Component, public ILocationTrigger {
 public:
  static void Reflect(Engine::TypeBuilder<ZoneTrigger>& t);

  Location ZoneLocation() const override { return location; }
  ZoneWaypointData* GetRandomWaypoint() const override;
  const std::vector<ZoneWaypointData*>& Waypoints() const override { return waypoints; }
  const std::vector<HidingPlaceZoneWaypointData*>& HidingPlacesWaypoints() const { return hidingPlaceWaypoints; }
  const std::string& TriggerName() const override;
  // The key itself while there is no localization service.
  std::string LocationName() const override;
  const Engine::Sprite& LocationSprite() const override { return locationSprite; }
  bool AvailableAsStartPoint() const override { return availableAsStartPoint; }
  Audio::IAudioZone* AudioZone() const override;
  Environment::ITeleportZone* TeleportZone() const override;

  // Collects the waypoints again (tests and zones built in code).
  void UpdateWps() override;
  void SetZoneLocation(Location value) { location = value; }
  void SetAvailableAsStartPoint(bool value) { availableAsStartPoint = value; }
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Awake() override;

 private:
  // Authored fields.
  Location location = Location::None;
  std::string locationName;
  Engine::Sprite locationSprite;
  bool availableAsStartPoint = true;

  std::vector<ZoneWaypointData*> waypoints;
  std::vector<HidingPlaceZoneWaypointData*> hidingPlaceWaypoints;
  ILocalizationService* localizationService = nullptr;  // injected
};

class EscapeZoneTrigger final : public ZoneTrigger {
 public:
  static void Reflect(Engine::TypeBuilder<EscapeZoneTrigger>& t);
};

class EnterZoneTrigger final : public ZoneTrigger {
 public:
  static void Reflect(Engine::TypeBuilder<EnterZoneTrigger>& t);
};

}  // namespace Orvalis::Game::IA
