#pragma once
// At its first use only: switches piecesParent on and pushes each listed piece that has a rigid body,
// made dynamic, with forceToApply as an impulse in world axes.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
}

namespace Orvalis::Game::Interaction {

class BreakObjectOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<BreakObjectOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::GameObject> piecesParent;  // authored
  std::vector<Engine::Ref<Engine::GameObject>> pieces;  // authored
  glm::vec3 forceToApply = {};  // authored
  bool done = false;  // own
};

}  // namespace Orvalis::Game::Interaction
