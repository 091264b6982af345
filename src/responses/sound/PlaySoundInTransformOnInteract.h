#pragma once
// Plays audioName as a 3D sound at `place` and adds a noise of noiseIntensity there when its object is
// used; nothing without a place.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"
#include "responses/sound/SoundResponse.h"

namespace Orvalis::Game::Interaction {

class PlaySoundInTransformOnInteract final : public PlaySoundResponse<OnInteract> {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundInTransformOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Transform> place;  // authored
};

}  // namespace Orvalis::Game::Interaction
