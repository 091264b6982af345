#pragma once
// Sets the carving of its navigation obstacle (by default the one on its object) to doCarve when its
// object is used.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class NavMeshObstacle;
}

namespace Orvalis::Game::Interaction {

class CarveObjectOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<CarveObjectOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::NavMeshObstacle> obstacle;  // authored
  bool doCarve = false;  // authored
};

}  // namespace Orvalis::Game::Interaction
