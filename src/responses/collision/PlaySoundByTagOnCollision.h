#pragma once
// Plays, at the first contact point, the sound listed for the tag of what its item hit (else
// defaultSoundName); with playOnce only at the first contact. No noise.

#include <string>
#include <vector>

#include "responses/collision/OnCollision.h"
#include "responses/collision/SoundNameByTag.h"
#include "responses/sound/SoundResponse.h"

namespace Orvalis::Game::Interaction {

class PlaySoundByTagOnCollision final : public SoundResponse<OnCollision> {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundByTagOnCollision>& t);
  void DoOnCollision(const Engine::Collision& collision) override;

 private:
  std::vector<SoundNameByTag> soundsByTags;  // authored
  std::string defaultSoundName;  // authored
  bool playOnce = false;  // authored
  bool played = false;  // own
};

}  // namespace Orvalis::Game::Interaction
