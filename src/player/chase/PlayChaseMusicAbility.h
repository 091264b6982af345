#pragma once
// Marks an enemy whose sight may start the chase music. It lives beside the chase detector that
// looks for it, below the enemies' folder whose level data puts it on enemies.
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class PlayChaseMusicAbility final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayChaseMusicAbility>&) {}
};

}  // namespace Orvalis::Game::IA
