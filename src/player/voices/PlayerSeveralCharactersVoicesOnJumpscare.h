#pragma once
// On a jump scare, a random line of the set of the character played now.
#include <vector>

#include "platform/core/Ref.h"
#include "player/voices/CharacterVoices.h"
#include "player/voices/PlayerBasicVoiceOnJumpscare.h"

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

class PlayerSeveralCharactersVoicesOnJumpscare final : public PlayerBasicVoiceOnJumpscare {
 public:
  static void Reflect(Engine::TypeBuilder<PlayerSeveralCharactersVoicesOnJumpscare>& t);

 protected:
  void Start() override;
  void PlayVoice() override;

 private:
  Engine::Ref<IPlayerSwapper> playerSwapper;                                       // authored
  std::vector<Engine::Ref<Audio::RandomizableSetOfSounds>> playerCharactersVoices;  // authored
  CharacterVoices voices;
};

}  // namespace Orvalis::Game::Player
