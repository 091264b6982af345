#pragma once
// Achieves the checkable event `eventToAchieveOnCheatName` at once on a win; with
// `achieveEventJustOnce` an event that is already achieved is not achieved again.
#include <string>

#include "flow/score/OnWinCondition.h"

namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game {

class AchieveCheckableEventOnWinCondition final : public OnWinCondition {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnWinCondition>& t);

 protected:
  void DoOnWinCondition() override;

 private:
  std::string eventToAchieveOnCheatName;  // authored
  bool achieveEventJustOnce = true;       // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game
