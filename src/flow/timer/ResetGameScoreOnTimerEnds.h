#pragma once
// Resets `gameScore` when a run of its timer ends, by its time or stopped.
#include "flow/timer/OnTimerEnds.h"

namespace Orvalis::Game {

class GameScore;

class ResetGameScoreOnTimerEnds final : public OnTimerEnds {
 public:
  static void Reflect(Engine::TypeBuilder<ResetGameScoreOnTimerEnds>& t);

 protected:
  void DoOnTimerEnds() override;

 private:
  Engine::Ref<GameScore> gameScore;  // authored
};

}  // namespace Orvalis::Game
