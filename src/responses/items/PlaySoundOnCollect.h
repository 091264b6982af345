#pragma once
// Plays audioName as a 3D sound at its transform and adds a noise of noiseIntensity there when it is
// collected.

#include "platform/core/Component.h"
#include "responses/IOnCollect.h"
#include "responses/sound/SoundResponse.h"

namespace Orvalis::Game::Interaction {

class PlaySoundOnCollect final : public PlaySoundResponse<Engine::Component>, public Collectables::IOnCollect {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnCollect>& t);
  void OnCollect() override;
};

}  // namespace Orvalis::Game::Interaction
