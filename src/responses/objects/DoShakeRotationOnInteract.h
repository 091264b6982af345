#pragma once
// Shakes transformToShake's rotation with the given strength, vibrato, randomness and fade, holding
// its object until the shake ends.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Transform;
}

namespace Orvalis::Game::Interaction {

class DoShakeRotationOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<DoShakeRotationOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Transform> transformToShake;  // authored
  float duration = 1.0f;  // authored
  glm::vec3 strength = {0.1f, 0.0f, 0.1f};  // authored
  std::int32_t vibrato = 3;  // authored
  float randomness = 10.0f;  // authored
  bool fadeOut = true;  // authored
};

}  // namespace Orvalis::Game::Interaction
