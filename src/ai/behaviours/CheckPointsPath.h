#pragma once
// An ordered list of transforms authored in the level; nothing of the enemies reads it yet.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class CheckPointsPath final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<CheckPointsPath>& t);
  const std::vector<Engine::Ref<Engine::Transform>>& Path() const { return path; }

 private:
  std::vector<Engine::Ref<Engine::Transform>> path;
};

}  // namespace Orvalis::Game::IA
