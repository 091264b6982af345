#pragma once
// Stops every 3D sound playing at its own transform when its object is used.

#include "responses/OnInteract.h"
#include "responses/sound/SoundResponse.h"

namespace Orvalis::Game::Interaction {

class StopSoundsAtTransformOnInteract final : public SoundResponse<OnInteract> {
 public:
  static void Reflect(Engine::TypeBuilder<StopSoundsAtTransformOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
};

}  // namespace Orvalis::Game::Interaction
