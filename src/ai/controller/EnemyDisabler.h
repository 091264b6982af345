#pragma once
// The per-enemy switch that death, hits and temporary disabling use to suspend and resume the
// controller's abilities: each operation only raises its event.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class EnemyDisabler final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyDisabler>&) {}

  Engine::Event<> OnDisableAI;
  Engine::Event<> OnEnableAI;
  void DisableAI() { OnDisableAI.Raise(); }
  void EnableAI() { OnEnableAI.Raise(); }
};

}  // namespace Orvalis::Game::IA
