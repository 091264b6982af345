#pragma once
// Starts its animator's looping state at a random point each time its object is enabled, so that
// identical characters do not move in step.
#include <string>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Character {

class RandomizeAnimationTimeOnStart final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<RandomizeAnimationTimeOnStart>& t);

 protected:
  void OnEnable() override;

 private:
  std::string animationName;  // authored: the state to start
};

}  // namespace Orvalis::Game::Character
