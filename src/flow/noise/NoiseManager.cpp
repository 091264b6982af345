/*
 * Keeps one noise level for all sources: AddNoise raises it and may broadcast, while Update lowers
 * it and wipes it after enough quiet time. The eraseNoise flag joins the two, set by a noise and
 * cleared by the wipe.
 */
#include "flow/noise/NoiseManager.h"

#include <algorithm>

#include "ai/zones/ILocationsManager.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

namespace {
constexpr float DecayPerSecond = 0.5f;
}

void NoiseManager::Inject(Engine::Resolver& resolver) {
  locationsManager = &resolver.Resolve<IA::ILocationsManager>();
}

float NoiseManager::Weight(NoiseIntensity intensity) const {
  switch (intensity) {
    // With the default threshold of 10, Weak weighs 1, Medium 5, and Strong or Alarm 10, enough to
    // reach the threshold alone.
    case NoiseIntensity::Weak: return noiseThreshold / 10.0f;
    case NoiseIntensity::Medium: return noiseThreshold * 0.5f;
    case NoiseIntensity::Strong:
    case NoiseIntensity::Alarm: return noiseThreshold;
    default: return 0.0f;
  }
}

void NoiseManager::AddNoise(glm::vec3 position, NoiseIntensity intensity, float value) {
  if (silentMode) return;
  // A fractional explicit weight only counts while the level is below the threshold.
  if (value > 0.0f && value < 1.0f && noiseCurrentLevel >= noiseThreshold) return;
  if (intensity == NoiseIntensity::Silence) return;
  const float weight = Weight(intensity);
  // Zero means no explicit value was given, so the intensity's weight is used.
  noiseCurrentLevel += value != 0.0f ? value : weight;
  currentSecondsToEraseNoiseLevel =
      std::max(currentSecondsToEraseNoiseLevel, secondsToEraseNoiseLevel * static_cast<float>(intensity));
  secondsFromLastNoise = 0.0f;
  eraseNoise = true;
  // Two Medium noises in one frame reach 5 + 5 = 10 and the second is broadcast; a second apart
  // they reach only 4.5 + 5 = 9.5. The listener test also saves looking up the location for
  // nobody.
  if (weight != 0.0f && noiseCurrentLevel >= noiseThreshold && OnNoise.HasListeners())
    OnNoise.Raise(position, locationsManager->GetLocationFromPosition(position), intensity);
}

void NoiseManager::SetToSilence() {
  noiseCurrentLevel = 0.0f;
  // With the quiet time at zero, the next Update of a running decay finds it over and clears
  // eraseNoise.
  currentSecondsToEraseNoiseLevel = 0.0f;
}

void NoiseManager::Update() {
  if (!eraseNoise) return;
  const float delta = Engine::Time::DeltaTime();
  noiseCurrentLevel = std::max(0.0f, noiseCurrentLevel - DecayPerSecond * delta);
  secondsFromLastNoise += delta;
  // The wipe cuts the slow decay short: with a quiet time of 15 seconds, a level of 10 falls to
  // 2.5 and then drops straight to 0.
  if (secondsFromLastNoise >= currentSecondsToEraseNoiseLevel) {
    noiseCurrentLevel = 0.0f;
    currentSecondsToEraseNoiseLevel = 0.0f;
    eraseNoise = false;
  }
}

void NoiseManager::Reflect(Engine::TypeBuilder<NoiseManager>& t) {
  t.Field("noiseThreshold", &NoiseManager::noiseThreshold)
      .Field("secondsToEraseNoiseLevel", &NoiseManager::secondsToEraseNoiseLevel);
}

BRASK_REGISTER_ENUM(NoiseIntensity, {{"Silence", NoiseIntensity::Silence},
                                     {"Weak", NoiseIntensity::Weak},
                                     {"Medium", NoiseIntensity::Medium},
                                     {"Strong", NoiseIntensity::Strong},
                                     {"Alarm", NoiseIntensity::Alarm}});
BRASK_REGISTER_COMPONENT(NoiseManager);

}  // namespace Orvalis::Game::Audio
