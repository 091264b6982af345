/*
 * Gathers a zone's waypoints from its object's hierarchy and answers the questions asked about the
 * zone. The lists are filled on waking and read by the random draw, so a waypoint added later
 * counts only after another gathering. The name, audio zone and teleport zone are looked up on
 * each call instead. The escape and enter kinds add no data of their own and take over the base
 * zone's fields.
 */
#include "ai/zones/ZoneTrigger.h"

#include "ai/zones/ZoneWaypointData.h"
#include "core/services/ILocalizationService.h"
#include "flow/audio/IAudioZone.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "world/zones/ITeleportZone.h"

namespace Orvalis::Game::IA {

glm::vec3 ZoneWaypointData::Position() const { return transform().Position(); }

void ZoneTrigger::Awake() { UpdateWps(); }

void ZoneTrigger::Inject(Engine::Resolver& resolver) {
  // TryResolve may leave this null, so LocationName tests it before use.
  localizationService = resolver.TryResolve<ILocalizationService>();
}

void ZoneTrigger::UpdateWps() {
  // A hiding-place waypoint is a ZoneWaypointData too, so it lands in both lists and a plain
  // random draw can pick it.
  waypoints = gameObject().GetComponentsInChildren<ZoneWaypointData>();
  hidingPlaceWaypoints = gameObject().GetComponentsInChildren<HidingPlaceZoneWaypointData>();
}

ZoneWaypointData* ZoneTrigger::GetRandomWaypoint() const {
  if (waypoints.empty()) return nullptr;
  // The upper bound has to be exclusive: three waypoints give an index of 0, 1 or 2.
  return waypoints[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(waypoints.size())))];
}

const std::string& ZoneTrigger::TriggerName() const { return gameObject().Name(); }

std::string ZoneTrigger::LocationName() const {
  return localizationService ? localizationService->GetLocalizedText(locationName) : locationName;
}

Audio::IAudioZone* ZoneTrigger::AudioZone() const { return GetComponent<Audio::IAudioZone>(); }
Environment::ITeleportZone* ZoneTrigger::TeleportZone() const { return GetComponent<Environment::ITeleportZone>(); }

void ZoneTrigger::Reflect(Engine::TypeBuilder<ZoneTrigger>& t) {
  // Only the authored fields are listed; the waypoints and the service are filled in at run time.
  t.Field("location", &ZoneTrigger::location)
      .Field("locationName", &ZoneTrigger::locationName)
      .Field("locationSprite", &ZoneTrigger::locationSprite)
      .Field("availableAsStartPoint", &ZoneTrigger::availableAsStartPoint);
}

void EscapeZoneTrigger::Reflect(Engine::TypeBuilder<EscapeZoneTrigger>& t) { t.Base<ZoneTrigger>(); }
void EnterZoneTrigger::Reflect(Engine::TypeBuilder<EnterZoneTrigger>& t) { t.Base<ZoneTrigger>(); }

BRASK_REGISTER_COMPONENT(ZoneWaypointData);
BRASK_REGISTER_COMPONENT(HidingPlaceZoneWaypointData);
BRASK_REGISTER_COMPONENT(ZoneTrigger);
BRASK_REGISTER_COMPONENT(EscapeZoneTrigger);
BRASK_REGISTER_COMPONENT(EnterZoneTrigger);
BRASK_REGISTER_ENUM(Location, {{"None", Location::None}, {"Initial", Location::Initial},
                               {"SilentLocation", Location::SilentLocation},
                               {"Location3", Location{3}}, {"Location4", Location{4}}, {"Location5", Location{5}}});

}  // namespace Orvalis::Game::IA
