#pragma once
// Maps world positions to the level's locations: the first location area, in list order, one of
// whose colliders' bounds holds the position; SilentLocation when none does.
#include <vector>

#include "ai/zones/ILocationsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Collider;
}  // namespace Engine

namespace Orvalis::Game::IA {

struct LocationCollider {
  Location location = Location::None;
  std::vector<Engine::Ref<Engine::Collider>> Colliders;

  static void Reflect(Engine::TypeBuilder<LocationCollider>& t);
};

class LocationsManager final : public Engine::Component, public ILocationsManager {
 public:
  static void Reflect(Engine::TypeBuilder<LocationsManager>& t);

  Location GetLocationFromPosition(glm::vec3 position) override;
  void SetLocationsColliders(std::vector<LocationCollider> value) { locationsColliders = std::move(value); }

 private:
  std::vector<LocationCollider> locationsColliders;
};

}  // namespace Orvalis::Game::IA
