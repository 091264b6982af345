#pragma once
// The zone graph's service: collects the active connectors and zones of the loaded scenes at the
// start of every game and answers the enemies' destination questions. Candidates come only
// through enabled connectors, once per connection, and only zones the asking detector may walk
// in; escape zones are never patrol or search destinations. A query with no place to offer
// answers null (and logs what the level lacks).
#include <vector>

#include "ai/zones/IZonesDataProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class EnterZoneTrigger;
class EscapeZoneTrigger;
class ILocationTrigger;
class ZoneConnector;
class ZoneTrigger;

class ZonesDataProvider final : public Engine::Component, public IZonesDataProvider {
 public:
  static void Reflect(Engine::TypeBuilder<ZonesDataProvider>&) {}

  void OnStartGame() override;
  ZoneWaypointData* GetDestinationToSearch(IZoneDetector& detector, glm::vec3 lastSeenPosition) override;
  ZoneWaypointData* GetDestinationToPatrol(IZoneDetector& detector, glm::vec3 currentPosition) override;
  ZoneTrigger* GetStartZoneForLocation(IZoneDetector& detector, Location location) override;
  ZoneWaypointData* GetWaypointToEscapeFromCurrentLocation(IZoneDetector& detector) override;
  bool IsInEscapeZone(IZoneDetector& detector, glm::vec3 position) override;

  // Read-write, as the level's set-up may replace them.
  std::vector<ZoneConnector*> Connectors() const;
  void SetConnectors(const std::vector<ZoneConnector*>& value);

 private:
  // Calls `add` with each zone one connection away from `current`, connection by connection.
  template <class F>
  void ForEachNeighbour(const ILocationTrigger* current, F&& add) const;
  // Among the escape zones of `location`, one drawn at random; null when there is none.
  EscapeZoneTrigger* RandomEscapeZoneOf(Location location);

  // References, since the game scene that holds them unloads at the end of every game.
  std::vector<Engine::Ref<ZoneConnector>> connectors;
  std::vector<Engine::Ref<ZoneTrigger>> zones;
  std::vector<Engine::Ref<EscapeZoneTrigger>> escapeZones;
  std::vector<Engine::Ref<EnterZoneTrigger>> enterZones;
  std::vector<ZoneTrigger*> candidates;  // scratch, so that queries do not allocate
};

}  // namespace Orvalis::Game::IA
