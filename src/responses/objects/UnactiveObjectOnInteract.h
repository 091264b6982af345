#pragma once
// Switches objectToUnactive off when its object is used.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
}

namespace Orvalis::Game::Interaction {

class UnactiveObjectOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<UnactiveObjectOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::GameObject> objectToUnactive;  // authored
};

}  // namespace Orvalis::Game::Interaction
