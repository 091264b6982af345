#pragma once
// Marks the enemy's eyes for its catcher, which takes the first one among the enemy's children.
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class EnemyEyesReference final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyEyesReference>&) {}
};

}  // namespace Orvalis::Game::IA
