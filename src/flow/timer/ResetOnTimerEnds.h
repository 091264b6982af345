#pragma once
// Resets `resetable` (an object's resetable) when a run of its timer ends, by its time or stopped.
// Without one it does nothing.
#include "flow/timer/OnTimerEnds.h"

namespace Orvalis::Game::Interaction::Resetables {
class IResetable;
}

namespace Orvalis::Game {

class ResetOnTimerEnds final : public OnTimerEnds {
 public:
  static void Reflect(Engine::TypeBuilder<ResetOnTimerEnds>& t);

 protected:
  void DoOnTimerEnds() override;

 private:
  Engine::Ref<Interaction::Resetables::IResetable> resetable;  // authored
};

}  // namespace Orvalis::Game
