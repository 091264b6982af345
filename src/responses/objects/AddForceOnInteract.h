#pragma once
// Pushes its rigid body (by default the one on its object) with forceMultiplier along the normalized
// customForce or, without useCustomForce, where the player's camera looks, and turns it by the
// normalized customTorqueForce; with ignoreCollisionOfCharacters its colliders leave the characters'
// collisions.

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

class AddForceOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<AddForceOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  void IgnoreCharacters();
  Engine::Ref<Engine::Rigidbody> rb;  // authored
  float forceMultiplier = 1.0f;  // authored
  glm::vec3 customForce = {};  // authored
  glm::vec3 customTorqueForce = {};  // authored
  bool useCustomForce = false;  // authored
  bool ignoreCollisionOfCharacters = false;  // authored
  bool relativeForce = false;  // authored
  bool relativeTorque = false;  // authored
  Engine::ForceMode forceMode = Engine::ForceMode::Impulse;  // authored
  Player::IPlayer* player = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
