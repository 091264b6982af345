#pragma once
// On a jump scare, a random line of its set.
#include "platform/core/Ref.h"
#include "player/voices/PlayerBasicVoiceOnJumpscare.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Audio {
class RandomizableSetOfSounds;
}

namespace Orvalis::Game::Player {

class PlayerVoicesOnJumpscare final : public PlayerBasicVoiceOnJumpscare {
 public:
  static void Reflect(Engine::TypeBuilder<PlayerVoicesOnJumpscare>& t);

 protected:
  void PlayVoice() override;

 private:
  Engine::Ref<Audio::RandomizableSetOfSounds> randomizableSetOfSounds;  // authored
};

}  // namespace Orvalis::Game::Player
