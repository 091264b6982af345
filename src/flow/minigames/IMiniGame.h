#pragma once
// A short game inside the level, played from an interaction. OnSaveObjectInHand: a run started
// with an item in the hands, which is put away before the game and given back after it.
#include "flow/game/IGame.h"
#include "platform/core/Event.h"

namespace Orvalis::Game {

class IMiniGame : public IGame {
 public:
  Engine::Event<> OnSaveObjectInHand;
};

}  // namespace Orvalis::Game
