/*
 * Chooses where enemies go by looking one step along the zone graph. OnStartGame fills the
 * reference lists; patrol and search then start from the detector's current zone, gather the zones
 * its enabled connections reach, filter them and draw one at random. Both use the same scratch
 * list and clear it before filling it. The escape queries leave the connections aside and match
 * escape zones by location. The lists refer to scene objects that can go away, so each reference
 * is tested for null before its object is used.
 */
#include "ai/zones/ZonesDataProvider.h"

#include <glm/geometric.hpp>

#include "ai/zones/IAIZoneLimits.h"
#include "ai/zones/IZoneDetector.h"
#include "ai/zones/ZoneConnector.h"
#include "ai/zones/ZoneTrigger.h"
#include "ai/zones/ZoneWaypointData.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

namespace {

template <class T>
T* Draw(const std::vector<T*>& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

bool Allowed(const IZoneDetector& detector, const ZoneTrigger* zone) {
  // No limits at all leave every zone open, while limits with an empty list open none. Zones are
  // matched by identity.
  const IAIZoneLimits* limits = detector.ZoneLimits();
  if (!limits) return true;
  for (const ZoneTrigger* walkable : limits->WalkableZones())
    if (walkable == zone) return true;
  return false;
}

// The exact kind, not a subclass test: the escape zone is a kind of its own.
bool IsEscape(const ZoneTrigger* zone) { return dynamic_cast<const EscapeZoneTrigger*>(zone) != nullptr; }

ZoneTrigger* AsZone(ILocationTrigger* trigger) { return dynamic_cast<ZoneTrigger*>(trigger); }

}  // namespace

void ZonesDataProvider::OnStartGame() {
  const Engine::Runtime& runtime = Engine::Runtime::Current();
  // Each list is emptied first, so that a new game does not add to the references of the last one.
  // This also drops connectors given through SetConnectors.
  connectors.clear();
  for (auto* connector : runtime.FindObjectsOfType<ZoneConnector>()) connectors.emplace_back(connector);
  zones.clear();
  for (auto* zone : runtime.FindObjectsOfType<ZoneTrigger>()) zones.emplace_back(zone);
  escapeZones.clear();
  for (auto* zone : runtime.FindObjectsOfType<EscapeZoneTrigger>()) escapeZones.emplace_back(zone);
  enterZones.clear();
  for (auto* zone : runtime.FindObjectsOfType<EnterZoneTrigger>()) enterZones.emplace_back(zone);
}

std::vector<ZoneConnector*> ZonesDataProvider::Connectors() const {
  // Connectors whose object is gone are left out, so the result can be shorter than the stored
  // list.
  std::vector<ZoneConnector*> result;
  for (const auto& connector : connectors)
    if (auto* c = connector.Get()) result.push_back(c);
  return result;
}

void ZonesDataProvider::SetConnectors(const std::vector<ZoneConnector*>& value) {
  connectors.assign(value.begin(), value.end());
}

template <class F>
void ZonesDataProvider::ForEachNeighbour(const ILocationTrigger* current, F&& add) const {
  // Without this test a connection with an empty end would match a null current zone.
  if (!current) return;
  for (const auto& ref : connectors) {
    const ZoneConnector* connector = ref.Get();
    if (!connector || !connector->ConnectorEnabled()) continue;
    for (const ZoneConnection& connection : connector->Connections()) {
      ZoneTrigger* a = connection.zoneA.Get();
      ZoneTrigger* b = connection.zoneB.Get();
      if (a != current && b != current) continue;
      // Both ends are handed over, the current zone among them, and one may be null, so the
      // callback has to pick the far one. Two connections to the same zone call it twice, which
      // doubles that zone's chance in a draw.
      add(a, b);
    }
  }
}

ZoneWaypointData* ZonesDataProvider::GetDestinationToPatrol(IZoneDetector& detector, glm::vec3 currentPosition) {
  ZoneTrigger* current = AsZone(detector.CurrentZone());
  if (!current)
    Engine::Debug::Log(
        "Ha pedido destination para patrol y el currentZone es null (para que no da tiempo a tener zona al pedir "
        "destino muy rapido o algo...)");
  // Stays in the zone on a roll of 8 or 9 out of 0 to 9, two times in ten. With a single waypoint
  // there would be no other to walk to.
  if (current && current->Waypoints().size() >= 2 && Engine::Random::Range(0, 10) >= 8) {
    // Takes the first waypoint in list order that is more than 0.5 away, so that the enemy is not
    // sent to the spot it stands on.
    for (ZoneWaypointData* waypoint : current->Waypoints())
      if (glm::distance(waypoint->Position(), currentPosition) > 0.5f) return waypoint;
    // Every waypoint of the zone is at hand: fall through to a neighbouring zone.
  }
  ZoneTrigger* previous = AsZone(detector.PreviousZone());
  // Turning back is the last resort. With A joined to B and B to C, an enemy that came from A into
  // B draws from C alone, and returns to A only if C is filtered out. With no previous zone it
  // falls back on the current one.
  ZoneTrigger* back = previous ? previous : current;
  candidates.clear();
  ForEachNeighbour(current, [&](ZoneTrigger* a, ZoneTrigger* b) {
    for (ZoneTrigger* end : {a, b})
      if (end && end != current && end != back && !IsEscape(end) && Allowed(detector, end)) candidates.push_back(end);
  });
  ZoneTrigger* chosen = candidates.empty() ? back : Draw(candidates);
  // Null when the detector has neither a current nor a previous zone, or when the chosen zone has
  // no waypoints.
  return chosen ? chosen->GetRandomWaypoint() : nullptr;
}

ZoneWaypointData* ZonesDataProvider::GetDestinationToSearch(IZoneDetector& detector, glm::vec3) {
  ZoneTrigger* current = AsZone(detector.CurrentZone());
  ZoneTrigger* previous = AsZone(detector.PreviousZone());
  ZoneTrigger* back = previous ? previous : current;
  candidates.clear();
  // Unlike in patrol, the previous zone is a fallback only if it is still one connection away and
  // passes the same filters as the others.
  std::vector<ZoneTrigger*> backCandidates;
  ForEachNeighbour(current, [&](ZoneTrigger* a, ZoneTrigger* b) {
    ZoneTrigger* other = a == current ? b : a;
    if (!other || IsEscape(other) || !Allowed(detector, other)) return;
    (other != back ? candidates : backCandidates).push_back(other);
  });
  ZoneTrigger* chosen = !candidates.empty() ? Draw(candidates) : Draw(backCandidates);
  // Reached when there is no current zone, no enabled connection to another one, or when the
  // filters turn down every neighbour.
  if (!chosen) {
    Engine::Debug::LogError("ERROR: No puede haber una zona sin conexion a otra");
    return nullptr;
  }
  const auto& hiding = chosen->HidingPlacesWaypoints();
  if (!hiding.empty()) return Draw(hiding);
  return chosen->GetRandomWaypoint();
}

EscapeZoneTrigger* ZonesDataProvider::RandomEscapeZoneOf(Location location) {
  std::vector<EscapeZoneTrigger*> ofLocation;
  for (const auto& ref : escapeZones)
    if (auto* zone = ref.Get(); zone && zone->ZoneLocation() == location) ofLocation.push_back(zone);
  return Draw(ofLocation);
}

ZoneWaypointData* ZonesDataProvider::GetWaypointToEscapeFromCurrentLocation(IZoneDetector& detector) {
  const ILocationTrigger* current = detector.CurrentZone();
  if (!current) return nullptr;
  EscapeZoneTrigger* zone = RandomEscapeZoneOf(current->ZoneLocation());
  // A drawn zone without waypoints also gives null; no second escape zone is tried.
  return zone ? zone->GetRandomWaypoint() : nullptr;
}

ZoneTrigger* ZonesDataProvider::GetStartZoneForLocation(IZoneDetector&, Location location) {
  // The start zone comes from the location's escape zones alone, and the caller has to be ready
  // for null.
  ZoneTrigger* zone = RandomEscapeZoneOf(location);
  if (!zone) Engine::Debug::Log("la zona es null");
  return zone;
}

bool ZonesDataProvider::IsInEscapeZone(IZoneDetector& detector, glm::vec3 position) {
  const ILocationTrigger* current = detector.CurrentZone();
  if (!current) return false;
  // Raised by half a unit, so that a position at floor height, such as y = 0, is tested at y = 0.5
  // and not on the lower edge of a box that rests on the floor.
  const glm::vec3 probe = position + glm::vec3(0.0f, 0.5f, 0.0f);
  for (const auto& ref : escapeZones) {
    const EscapeZoneTrigger* zone = ref.Get();
    if (!zone || zone->ZoneLocation() != current->ZoneLocation()) continue;
    // One collider on the zone's own object is enough. Its bounds are tested, not its exact shape.
    for (const Engine::Collider* collider : zone->gameObject().GetComponents<Engine::Collider>())
      if (collider->Bounds().Contains(probe)) return true;
  }
  return false;
}

void ZoneConnection::Reflect(Engine::TypeBuilder<ZoneConnection>& t) {
  t.Field("zoneA", &ZoneConnection::zoneA).Field("zoneB", &ZoneConnection::zoneB);
}

void ZoneConnector::Reflect(Engine::TypeBuilder<ZoneConnector>& t) {
  t.Field("connections", &ZoneConnector::connections)
      .Field("connectorEnabled", &ZoneConnector::connectorEnabled)
      .Field("enableGizmos", &ZoneConnector::enableGizmos);
}

BRASK_REGISTER_COMPONENT(ZoneConnector);
BRASK_REGISTER_COMPONENT(ZonesDataProvider);

}  // namespace Orvalis::Game::IA
