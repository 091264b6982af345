#pragma once
// Met while the world hint on its own object offers nothing new: no hint is chosen, or the chosen
// one has been shown and may be repeated. It reads the last choice and never asks for a new one,
// and never raises its dirty event. Without a world hint on its object it is met.
#include "core/views/ShowViewCondition.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game::Hints {
class IInteractableHint;
}

namespace Orvalis::Views::Hints {

class ShowViewNoHintsAvailableCondition final : public ShowViewCondition {
 public:
  bool ConditionIsMet() const override;
  static void Reflect(Engine::TypeBuilder<ShowViewNoHintsAvailableCondition>& t) {}

 protected:
  void Start() override;

 private:
  Engine::Ref<Game::Hints::IInteractableHint> interactableHint;
};

}  // namespace Orvalis::Views::Hints
