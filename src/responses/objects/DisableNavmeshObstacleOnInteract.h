#pragma once
// Switches its navigation obstacle (by default the one on its object) off when its object is used.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class NavMeshObstacle;
}

namespace Orvalis::Game::Interaction {

class DisableNavmeshObstacleOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<DisableNavmeshObstacleOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::NavMeshObstacle> obstacle;  // authored
};

}  // namespace Orvalis::Game::Interaction
