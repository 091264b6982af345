#pragma once
// Where the advanced radar aims when the map is divided into radar zones: at the element when the
// player and the element share the player zone of any connection, else at the passage of the
// first connection from the player's zone to the element's, else at the element.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Data::Progression::Cheat {

class ICheatElement;
class RadarZone;

// A level-data record: a passage point between a zone the player may be in and the element's.
struct RadarZonesConnection {
  Engine::Ref<Engine::Transform> connection;
  Engine::Ref<RadarZone> playerZone;
  Engine::Ref<RadarZone> elementZone;

  glm::vec3 Connection() const;
  bool IsInMyPlayerZone(glm::vec3 point) const;
  bool IsInMyElementZone(glm::vec3 point) const;
  static void Reflect(Engine::TypeBuilder<RadarZonesConnection>& t);
};

class AdvancedRadarZonesManager final : public Engine::Component {
 public:
  glm::vec3 GetRadarDestination(ICheatElement& element) const;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AdvancedRadarZonesManager>& t);

 private:
  std::vector<RadarZonesConnection> radarZonesConections;  // authored, in priority order
  Game::Player::IPlayer* player = nullptr;                 // injected
};

}  // namespace Orvalis::Data::Progression::Cheat
