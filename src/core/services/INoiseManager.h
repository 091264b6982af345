#pragma once
// The game-wide noise level that enemies hear. A reported noise adds its weight to a level that
// decays over game time; a noise that leaves the level at or above the threshold is broadcast
// through OnNoise with the location it happened in. While SilentMode is on every noise is ignored.
#include <glm/vec3.hpp>

#include "core/services/Location.h"
#include "core/services/NoiseIntensity.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Audio {

class INoiseManager {
 public:
  virtual ~INoiseManager() = default;

  Engine::Event<glm::vec3, IA::Location, NoiseIntensity> OnNoise;

  virtual bool SilentMode() const = 0;
  virtual void SetSilentMode(bool value) = 0;
  // An explicit weight: a value other than 0 is added instead of the intensity's own weight.
  virtual void AddNoise(glm::vec3 position, NoiseIntensity intensity, float value) = 0;
  virtual void AddNoise(glm::vec3 position, NoiseIntensity intensity) = 0;
  // Drops the level to silence; the decay switches itself off on the next frame.
  virtual void SetToSilence() = 0;
};

}  // namespace Orvalis::Game::Audio
