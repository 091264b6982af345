/*
 * Shared last step of the trigger noises: it checks the source, then reports its position with no
 * explicit weight, so the intensity alone decides.
 */
#include "flow/noise/NoiseAtObject.h"

#include "core/services/INoiseManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Orvalis::Game::Audio {

void MakeNoiseAtObject(INoiseManager& noiseManager, Engine::GameObject* source, NoiseIntensity intensity) {
  if (!source || !source->ActiveInHierarchy()) return;
  noiseManager.AddNoise(source->transform().Position(), intensity);
}

}  // namespace Orvalis::Game::Audio
