#pragma once
// The player's ragdoll: a hidden copy of the body, switched on and thrown backward and down when
// the player is hit, put back at the end of every life. Bones are collected below the component
// also from the hidden ragdoll object, so every bone is made kinematic, pushed and restored.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Character {

class IBone;

enum class DieReason : std::int32_t { GENERAL = 0 };

class PlayerRagDoll final : public Engine::Component {
 public:
  const std::vector<IBone*>& Bones() const { return bones; }
  void Initialize();
  void RestoreRagdoll();
  // Every bone non-kinematic.
  void EnableRagdoll();
  // Shows the ragdoll, frees every bone and, for GENERAL with addForceToRagdoll, pushes it.
  void EnableRagdoll(DieReason reason);
  Engine::GameObject* Ragdoll() const { return ragdoll.Get(); }

  static void Reflect(Engine::TypeBuilder<PlayerRagDoll>& t);

 private:
  Engine::Ref<Engine::GameObject> ragdoll;  // authored
  glm::vec3 startPosition{0.0f};
  bool addForceToRagdoll = true;  // authored
  std::vector<IBone*> bones;
};

}  // namespace Orvalis::Game::Character
