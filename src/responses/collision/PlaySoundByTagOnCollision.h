#pragma once
// Plays, at the first contact point, the sound listed for the tag of what its item hit (else
// defaultSoundName); with playOnce only at the first contact. No noise.

#include <string>
#include <vector>

#include "responses/collision/OnCollision.h"
#include "responses/collision/SoundNameByTag.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Interaction {

class PlaySoundByTagOnCollision final : public OnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundByTagOnCollision>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnCollision(const Engine::Collision& collision) override;

 private:
  std::vector<SoundNameByTag> soundsByTags;  // authored
  std::string defaultSoundName;  // authored
  bool playOnce = false;  // authored
  bool played = false;  // own
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
