#pragma once
// Switches its collider off when its object is used.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Collider;
}

namespace Orvalis::Game::Interaction {

class DisableColliderOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<DisableColliderOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Collider> collider;  // authored
};

}  // namespace Orvalis::Game::Interaction
