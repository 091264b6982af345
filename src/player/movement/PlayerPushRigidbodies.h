#pragma once
// Pushes the loose bodies its controller walks into along the controller's forward direction: a
// velocity change at the contact point, pushForceObjects for "Pushable" colliders, pushForceEnemies
// for "Chicken" and "Body" (ragdoll bones). Kinematic bodies are never pushed.
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Player {

class PlayerPushRigidbodies final : public Engine::Component {
 public:
  void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override;
  static void Reflect(Engine::TypeBuilder<PlayerPushRigidbodies>& t);

 private:
  float pushForceObjects = 1.0f;  // authored
  float pushForceEnemies = 1.0f;  // authored
};

}  // namespace Orvalis::Game::Player
