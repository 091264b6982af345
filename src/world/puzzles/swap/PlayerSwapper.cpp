/*
 * Stores the id before raising OnSwapPlayer, so a listener that reads CurrentPlayerID during the
 * event already sees the new character.
 */
#include "world/puzzles/swap/PlayerSwapper.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Puzzles {

void PlayerSwapper::SetCurrentPlayerID(std::int32_t value) {
  if (value != 0 && value != 1) return;
  currentPlayerID = value;
  OnSwapPlayer.Raise(value);
}

void PlayerSwapper::Swap() {
  // Toggles between the two: 1 gives 0, and everything else gives 1.
  currentPlayerID = currentPlayerID == 1 ? 0 : 1;
  OnSwapPlayer.Raise(currentPlayerID);
}

void PlayerSwapper::Reflect(Engine::TypeBuilder<PlayerSwapper>& t) {
  t.Field("currentPlayerID", &PlayerSwapper::currentPlayerID);
}
BRASK_REGISTER_COMPONENT(PlayerSwapper);

}  // namespace Orvalis::Game::Puzzles
