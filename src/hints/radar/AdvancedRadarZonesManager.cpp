/*
 * Chooses the point the radar should lead to by testing the player's and the element's positions
 * against the authored connections in list order. Both positions are read anew on each call and
 * nothing is cached, so the answer follows either of them as they move.
 */
#include "hints/radar/AdvancedRadarZonesManager.h"

#include "hints/radar/RadarZone.h"
#include "hints/solve/ICheatElement.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Data::Progression::Cheat {

glm::vec3 RadarZonesConnection::Connection() const { return connection->Position(); }
bool RadarZonesConnection::IsInMyPlayerZone(glm::vec3 point) const { return playerZone->IsInZone(point); }
bool RadarZonesConnection::IsInMyElementZone(glm::vec3 point) const { return elementZone->IsInZone(point); }

void AdvancedRadarZonesManager::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Game::Player::IPlayer>();
}

glm::vec3 AdvancedRadarZonesManager::GetRadarDestination(ICheatElement& element) const {
  const glm::vec3 p = player->PlayerMovement()->CharacterController()->transform().Position();
  const glm::vec3 e = element.ElementPosition();
  // This pass must cover the whole list before the next one begins. In a merged loop an early
  // connection could send the player to its passage although a later one holds both points in its
  // player zone.
  for (const RadarZonesConnection& zones : radarZonesConections)
    if (zones.IsInMyPlayerZone(p) && zones.IsInMyPlayerZone(e)) return e;
  // With overlapping zones the list order decides which passage is returned. The test runs one way
  // only, so the way back needs a connection of its own.
  for (const RadarZonesConnection& zones : radarZonesConections)
    if (zones.IsInMyPlayerZone(p) && zones.IsInMyElementZone(e)) return zones.Connection();
  return e;
}

void RadarZonesConnection::Reflect(Engine::TypeBuilder<RadarZonesConnection>& t) {
  t.Field("connection", &RadarZonesConnection::connection)
      .Field("playerZone", &RadarZonesConnection::playerZone)
      .Field("elementZone", &RadarZonesConnection::elementZone);
}

void AdvancedRadarZonesManager::Reflect(Engine::TypeBuilder<AdvancedRadarZonesManager>& t) {
  t.Field("radarZonesConections", &AdvancedRadarZonesManager::radarZonesConections);
}

BRASK_REGISTER_COMPONENT(AdvancedRadarZonesManager);

}  // namespace Orvalis::Data::Progression::Cheat
