/*
 * Picks the starting set from the swapper's current id, then lets swaps replace it; without a
 * swapper no set is chosen.
 */
#include "player/voices/CharacterVoices.h"

#include "flow/audio/sounds/RandomizableSetOfSounds.h"
#include "world/IPlayerSwapper.h"

namespace Orvalis::Game::Player {

void CharacterVoices::Start(IPlayerSwapper* swapper,
                            const std::vector<Engine::Ref<Audio::RandomizableSetOfSounds>>& sets) {
  if (!swapper) return;
  // A negative id wraps to a huge size_t, so the range test below rejects it.
  const auto id = static_cast<size_t>(swapper->CurrentPlayerID());
  if (id < sets.size()) currentVoices = sets[id];
  subscription = swapper->OnSwapPlayer.Add([this, &sets](std::int32_t swapped) {
    if (swapped >= 0 && static_cast<size_t>(swapped) < sets.size()) currentVoices = sets[static_cast<size_t>(swapped)];
  });
}

}  // namespace Orvalis::Game::Player
