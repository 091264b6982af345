#pragma once
// The states of an enemy's state machine; each behaviour serves one.
#include <cstdint>

namespace Orvalis::Game::IA {

enum class State : std::int32_t {
  Patrol = 0,
  FollowPlayer = 1,
  GoToCheckLocation = 2,
  AggressiveGoToCheckLocation = 3,
  LookForPlayer = 4,
  Rest = 5,
  InDrugs = 6,
};

}  // namespace Orvalis::Game::IA
