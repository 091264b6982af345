#pragma once
// Plays audioName as a 3D sound at its item and adds a noise of noiseIntensity at its position each
// time it is dropped.

#include "responses/carried/OnDrop.h"
#include "responses/sound/SoundResponse.h"

namespace Orvalis::Game::Interaction {

class PlaySoundOnDrop final : public PlaySoundResponse<OnDrop> {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnDrop>& t);
  void DoOnDrop() override;
};

}  // namespace Orvalis::Game::Interaction
