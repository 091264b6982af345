/*
 * Finds the location of a position by scanning the authored areas, and exposes those areas to
 * reflection.
 */
#include "ai/zones/LocationsManager.h"

#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

Location LocationsManager::GetLocationFromPosition(glm::vec3 position) {
  // Where areas overlap, list order decides, since the first hit ends both loops. Null collider
  // references are skipped, so an area without a live collider never matches.
  for (const LocationCollider& area : locationsColliders)
    for (const auto& ref : area.Colliders)
      if (const Engine::Collider* collider = ref.Get(); collider && collider->Bounds().Contains(position))
        return area.location;
  return Location::SilentLocation;
}

void LocationCollider::Reflect(Engine::TypeBuilder<LocationCollider>& t) {
  t.Field("location", &LocationCollider::location).Field("Colliders", &LocationCollider::Colliders);
}

void LocationsManager::Reflect(Engine::TypeBuilder<LocationsManager>& t) {
  t.Field("locationsColliders", &LocationsManager::locationsColliders);
}

BRASK_REGISTER_COMPONENT(LocationsManager);

}  // namespace Orvalis::Game::IA
