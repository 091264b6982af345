/*
 * Tests a point against a list of colliders, where one hit is enough and an empty list holds no
 * point.
 */
#include "hints/radar/RadarZone.h"

#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Data::Progression::Cheat {

bool RadarZone::IsInZone(glm::vec3 point) const {
  // Bounds are compared, not shapes, so a round collider also covers its box's corners.
  for (const auto& collider : zoneColliders)
    if (const Engine::Collider* zone = collider.Get(); zone && zone->Bounds().Contains(point)) return true;
  return false;
}

void RadarZone::Reflect(Engine::TypeBuilder<RadarZone>& t) { t.Field("zoneColliders", &RadarZone::zoneColliders); }

BRASK_REGISTER_COMPONENT(RadarZone);

}  // namespace Orvalis::Data::Progression::Cheat
