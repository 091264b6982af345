#pragma once
// At a new life, a random line of the set of the character played now, with the first-day rule.
#include <vector>

#include "platform/core/Ref.h"
#include "player/voices/CharacterVoices.h"
#include "player/voices/PlayerBasicVoiceOnStartNewDay.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IPlayerSwapper;
}
namespace Orvalis::Game::Audio {
class RandomizableSetOfSounds;
}

namespace Orvalis::Game::Player {

class PlayerSeveralCharactersVoicesOnStartNewDay final : public PlayerBasicVoiceOnStartNewDay {
 public:
  static void Reflect(Engine::TypeBuilder<PlayerSeveralCharactersVoicesOnStartNewDay>& t);

 protected:
  void Start() override;
  void PlayVoiceOnStartNewDay() override;

 private:
  Engine::Ref<IPlayerSwapper> playerSwapper;                                       // authored
  std::vector<Engine::Ref<Audio::RandomizableSetOfSounds>> playerCharactersVoices;  // authored
  CharacterVoices voices;
};

}  // namespace Orvalis::Game::Player
