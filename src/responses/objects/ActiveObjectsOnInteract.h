#pragma once
// Toggles each object of objectsToActive as ActiveObjectOnInteract does, in order.

#include <vector>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
}

namespace Orvalis::Game::Interaction {

class ActiveObjectsOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectsOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::vector<Engine::Ref<Engine::GameObject>> objectsToActive;  // authored
  bool disactiveIfActived = true;  // authored
};

}  // namespace Orvalis::Game::Interaction
