#pragma once
// Sets its item's world rotation to `rotation` (Euler angles in degrees) each time it is dropped.

#include <glm/glm.hpp>

#include "responses/carried/OnDrop.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class SetRotationOnDrop final : public OnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<SetRotationOnDrop>& t);
  void DoOnDrop() override;

 private:
  glm::vec3 rotation = {};  // authored
};

}  // namespace Orvalis::Game::Interaction
