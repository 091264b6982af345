#pragma once
// The voice set of the character played now, among one set per character id, followed through
// the swapper's swaps; a swap to an id without a set keeps the current one.
#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game {
class IPlayerSwapper;
}
namespace Orvalis::Game::Audio {
class RandomizableSetOfSounds;
}

namespace Orvalis::Game::Player {

class CharacterVoices {
 public:
  // The sets must outlive this (they are the owner's authored list).
  void Start(IPlayerSwapper* swapper, const std::vector<Engine::Ref<Audio::RandomizableSetOfSounds>>& sets);
  Audio::RandomizableSetOfSounds* Current() const { return currentVoices.Get(); }

 private:
  Engine::Ref<Audio::RandomizableSetOfSounds> currentVoices;
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Player
