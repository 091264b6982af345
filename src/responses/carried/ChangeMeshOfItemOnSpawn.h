#pragma once
// Gives each item its object's appear-item source spawns the mesh meshToApply, on the first mesh
// filter of the item or below it.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {
class AppearItemSource;
}
namespace Engine {
template <class T>
class TypeBuilder;
class Mesh;
}

namespace Orvalis::Game::Interaction {

class ChangeMeshOfItemOnSpawn final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeMeshOfItemOnSpawn>& t);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<Engine::Mesh> meshToApply;  // authored
  AppearItemSource* appearItemSource = nullptr;  // own
  Engine::Subscription onSpawn;
};

}  // namespace Orvalis::Game::Interaction
