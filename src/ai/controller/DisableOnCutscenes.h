#pragma once
// Marks an enemy that the enemies starter hides during gameplay cutscenes. Registered with the
// enemies starter (src/flow), since this folder has no library of its own yet.
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class DisableOnCutscenes final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DisableOnCutscenes>&) {}
};

}  // namespace Orvalis::Game::IA
