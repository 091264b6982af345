#pragma once
// Plays audioName at the first contact point and adds a noise of noiseIntensity at its item; with
// playOnce only at the first contact. Writing StringValue replaces the sound.

#include <string>

#include "responses/IModificableString.h"
#include "responses/collision/OnCollision.h"
#include "responses/sound/SoundResponse.h"

namespace Orvalis::Game::Interaction {

class PlaySoundOnCollision final : public PlaySoundResponse<OnCollision>, public IModificableString {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnCollision>& t);
  void DoOnCollision(const Engine::Collision& collision) override;
  void SetStringValue(const std::string& value) override { audioName = value; }

 private:
  bool playOnce = false;  // authored
  bool played = false;  // own
};

}  // namespace Orvalis::Game::Interaction
