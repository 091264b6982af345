#pragma once
// The player's trap button and the characters' trap stocks.
#include <cstdint>

namespace Orvalis::Game::Player {

class IPlayerTrapMaker {
 public:
  virtual ~IPlayerTrapMaker() = default;
  // Gives every stock its starting amount at the start of a game and selects that character's.
  virtual void OnStartGame(std::int32_t characterId, std::int32_t startAmount) = 0;
  // The button takes that character's stock and sprites; the id is an index of the stocks.
  virtual void SwapTrapSpawner(std::int32_t characterId) = 0;
};

}  // namespace Orvalis::Game::Player
