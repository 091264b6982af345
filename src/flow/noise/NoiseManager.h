#pragma once
// The noise service. Weights are fractions of the threshold (Weak a tenth, Medium a half, Strong
// and Alarm all of it); each noise also lengthens the quiet time that wipes the level to
// secondsToEraseNoiseLevel per intensity step. Every frame while decaying the level falls 0.5 per
// second of game time, so nothing decays while the game is paused. Broadcasting does not lower the
// level: while it stays at or above the threshold every weighted noise is broadcast.
#include "core/services/INoiseManager.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::IA {
class ILocationsManager;
}

namespace Orvalis::Game::Audio {

class NoiseManager final : public Engine::Component, public INoiseManager {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<NoiseManager>& t);

  bool SilentMode() const override { return silentMode; }
  void SetSilentMode(bool value) override { silentMode = value; }
  void AddNoise(glm::vec3 position, NoiseIntensity intensity, float value) override;
  void AddNoise(glm::vec3 position, NoiseIntensity intensity) override { AddNoise(position, intensity, 0.0f); }
  void SetToSilence() override;

  float NoiseCurrentLevel() const { return noiseCurrentLevel; }
  float CurrentSecondsToEraseNoiseLevel() const { return currentSecondsToEraseNoiseLevel; }
  bool EraseNoise() const { return eraseNoise; }

 protected:
  void Update() override;

 private:
  float Weight(NoiseIntensity intensity) const;

  float noiseCurrentLevel = 0.0f;
  float noiseThreshold = 10.0f;            // authored
  float secondsToEraseNoiseLevel = 15.0f;  // authored
  float currentSecondsToEraseNoiseLevel = 0.0f;
  float secondsFromLastNoise = 0.0f;
  bool eraseNoise = false;
  IA::ILocationsManager* locationsManager = nullptr;  // injected
  bool silentMode = false;
};

}  // namespace Orvalis::Game::Audio
