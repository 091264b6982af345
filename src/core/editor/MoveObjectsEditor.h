#pragma once
// Shifts its object back by `moveVector` each time the inspector asks.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Editor {

class MoveObjectsEditor final : public Engine::Component {
 public:
  // Subtracts `moveVector` from the object's world position.
  void MoveObjectsVector();

  static void Reflect(Engine::TypeBuilder<MoveObjectsEditor>& t);

 private:
  // Authored field.
  glm::vec3 moveVector{0.0f};
};

}  // namespace Orvalis::Editor
