#pragma once
// Puts every listed object on the layer named layerName at each contact.

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "responses/collision/OnCollision.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
}

namespace Orvalis::Game::Interaction {

class ChangeLayerOnCollision final : public OnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeLayerOnCollision>& t);
  void DoOnCollision(const Engine::Collision& collision) override;

 private:
  std::string layerName;  // authored
  std::vector<Engine::Ref<Engine::GameObject>> objectsToChangeLayer;  // authored
};

}  // namespace Orvalis::Game::Interaction
