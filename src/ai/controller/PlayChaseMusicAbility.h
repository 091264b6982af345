#pragma once
// Marks an enemy whose sight may start the chase music. Header-only, so the chase detector below
// the enemies' folder can look for it; its type registers in the enemies' library.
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
