#pragma once
// On a jump scare, the named voice as a 3D sound following the player's capsule.
#include <string>

#include "player/voices/PlayerBasicVoiceOnJumpscare.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Player {

class PlayVoiceOnJumpscare final : public PlayerBasicVoiceOnJumpscare {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayVoiceOnJumpscare>& t);

 protected:
  void PlayVoice() override;

 private:
  std::string voiceName;                           // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Player
