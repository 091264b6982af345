/*
 * Declares a win reaction whose handler hands its work to a coroutine, since DoOnWinCondition
 * returns void and cannot wait itself.
 */
#pragma once
// After the delay, stops `gameTimer`.
#include "flow/score/OnWinCondition.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game {

class GameTimer;

class CancelGameTimerOnWinCondition final : public OnWinCondition {
 public:
  static void Reflect(Engine::TypeBuilder<CancelGameTimerOnWinCondition>& t);

 protected:
  void DoOnWinCondition() override;

 private:
  Engine::Task<> Cancel();

  Engine::Ref<GameTimer> gameTimer;  // authored
};

}  // namespace Orvalis::Game
