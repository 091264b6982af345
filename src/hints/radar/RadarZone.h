#pragma once
// One radar zone of the map: the points inside the world bounds of any of its colliders.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Data::Progression::Cheat {

class RadarZone final : public Engine::Component {
 public:
  bool IsInZone(glm::vec3 point) const;
  static void Reflect(Engine::TypeBuilder<RadarZone>& t);

 private:
  std::vector<Engine::Ref<Engine::Collider>> zoneColliders;  // authored
};

}  // namespace Orvalis::Data::Progression::Cheat
