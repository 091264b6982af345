#pragma once
// Makes its rigid body (by default the one on its object) dynamic when its object is used.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Rigidbody;
}

namespace Orvalis::Game::Interaction {

class EnablePhysicsOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<EnablePhysicsOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Rigidbody> rb;  // authored
};

}  // namespace Orvalis::Game::Interaction
