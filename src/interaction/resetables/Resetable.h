#pragma once
// Puts its object back in its starting state: Reset calls DOReset of every reset component on the
// object and all its children, inactive ones included, in hierarchy and component order.
#include "interaction/resetables/IResetable.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction::Resetables {

class Resetable final : public Engine::Component, public IResetable {
 public:
  static void Reflect(Engine::TypeBuilder<Resetable>&) {}
  void Reset() override;
};

}  // namespace Orvalis::Game::Interaction::Resetables
