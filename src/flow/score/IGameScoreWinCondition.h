/*
 * Offers the event through which win conditions tell reactions of a win.
 */
#pragma once
#include "platform/core/Event.h"

namespace Orvalis::Game {

class IGameScoreWinCondition {
 public:
  virtual ~IGameScoreWinCondition() = default;
  Engine::Event<> OnWin;
};

}  // namespace Orvalis::Game
