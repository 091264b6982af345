#pragma once
// After the delay, disables `interactable` (the object's interactable), so it can no longer be used.
#include "flow/score/OnWinCondition.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game::Interaction {
class IInteractable;
}

namespace Orvalis::Game {

class DisableInteractableOnWinCondition final : public OnWinCondition {
 public:
  static void Reflect(Engine::TypeBuilder<DisableInteractableOnWinCondition>& t);

 protected:
  void DoOnWinCondition() override;

 private:
  Engine::Task<> Disable();

  Engine::Ref<Interaction::IInteractable> interactable;  // authored
};

}  // namespace Orvalis::Game
