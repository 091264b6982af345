#pragma once
// Stops every 3D sound playing at customTransform when its object is used.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"
#include "responses/sound/SoundResponse.h"

namespace Orvalis::Game::Interaction {

class StopSoundsAtCustomTransformOnInteract final : public SoundResponse<OnInteract> {
 public:
  static void Reflect(Engine::TypeBuilder<StopSoundsAtCustomTransformOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Transform> customTransform;  // authored
};

}  // namespace Orvalis::Game::Interaction
