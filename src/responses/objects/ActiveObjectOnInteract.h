#pragma once
// Toggles objectToActive with each use: an object not active in the scene (itself or through a parent)
// is switched on, an active one off unless disactiveIfActived is cleared.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
}

namespace Orvalis::Game::Interaction {

class ActiveObjectOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::GameObject> objectToActive;  // authored
  bool disactiveIfActived = true;  // authored
};

}  // namespace Orvalis::Game::Interaction
