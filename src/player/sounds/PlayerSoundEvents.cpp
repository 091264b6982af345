/*
 * Turns animation events into player sounds and, for steps and crawl steps, into noise at the
 * player's position. The floor tag arrives by event from FloorDetector and stays in lastSurface
 * until the next change, so a step does no ray cast of its own. Sound and noise are decided
 * separately: a missing audio provider does not stop the noise.
 */
#include "player/sounds/PlayerSoundEvents.h"

#include "core/data/ISettings.h"
#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/ragdoll/FloorDetector.h"

namespace Orvalis::Game::Player {

using Audio::NoiseIntensity;

void PlayerSoundEvents::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  noiseManager = &resolver.Resolve<Audio::INoiseManager>();
  settings = &resolver.Resolve<Data::ISettings>();
}

// Start only subscribes; with no detector assigned, lastSurface changes solely through direct
// calls to UpdateFloorTag.
void PlayerSoundEvents::Start() {
  if (FloorDetector* detector = floorDetector.Get())
    floorSubscription = detector->OnFloorTagChanged.Add([this](const std::string& tag) { UpdateFloorTag(tag); });
}

void PlayerSoundEvents::OnStep() {
  const char* sound = nullptr;
  // The authored intensity is the default, so an unknown floor is silent to the ear yet still
  // reported as noise; carpet alone lowers it.
  NoiseIntensity intensity = stepNoiseIntensity;
  if (lastSurface == "MetallicSurface") sound = "PlayerMetalStep";
  else if (lastSurface == "CarpetSurface") sound = "PlayerCarpetStep", intensity = NoiseIntensity::Silence;
  else if (lastSurface == "CementSurface") sound = "PlayerCementStep";
  else if (lastSurface == "TileSurface") sound = "PlayerTileStep";
  else if (lastSurface == "TrashSurface") sound = "PlayerTrashStep";
  if (sound && audioProvider) audioProvider->PlaySound(sound);
  Noise(intensity);
}

// The defaults are the reverse of OnStep: crawling uses Silence unless the floor is metal or
// trash, and an unknown floor still gets the normal crawl sound.
void PlayerSoundEvents::OnCrawlStep() {
  const char* sound = "PlayerNormalCrawl";
  NoiseIntensity intensity = NoiseIntensity::Silence;
  if (lastSurface == "MetallicSurface") sound = "PlayerMetalCrawl", intensity = stepNoiseIntensity;
  else if (lastSurface == "TrashSurface") sound = "PlayerTrashCrawl", intensity = stepNoiseIntensity;
  if (audioProvider) audioProvider->PlaySound(sound);
  Noise(intensity);
}

// Climbing plays its sound without going through Noise, so it reports nothing to the noise
// manager.
void PlayerSoundEvents::OnClimbStep() {
  if (audioProvider) audioProvider->PlaySound(climbStepName);
}

void PlayerSoundEvents::PlaySound(const std::string& name) {
  if (audioProvider) audioProvider->PlaySound(name);
}

// Silence is not filtered out here: a carpet step still reaches AddNoise, with that intensity.
void PlayerSoundEvents::Noise(NoiseIntensity intensity) {
  if (!doNoiseOnStep || !noiseManager) return;
  // The mode is read on every call, so a difficulty change applies from the next step. Without
  // settings the noise goes ahead.
  if (settings && settings->DifficultyMode() == Data::DifficultyMode::Ghost) return;
  noiseManager->AddNoise(transform().Position(), intensity);
}

void PlayerSoundEvents::Reflect(Engine::TypeBuilder<PlayerSoundEvents>& t) {
  t.Field("floorDetector", &PlayerSoundEvents::floorDetector)
      .Field("climbStepName", &PlayerSoundEvents::climbStepName).Names(Engine::NameKind::SoundGroup)
      .Field("doNoiseOnStep", &PlayerSoundEvents::doNoiseOnStep)
      .Field("stepNoiseIntensity", &PlayerSoundEvents::stepNoiseIntensity);
}

BRASK_REGISTER_COMPONENT(PlayerSoundEvents);

namespace {
// PlaySound is registered beside the step handlers and takes a string, letting a clip event name
// the sound itself.
const bool registered = [] {
  Engine::AnimationEvents::Register<PlayerSoundEvents>("OnStep", &PlayerSoundEvents::OnStep);
  Engine::AnimationEvents::Register<PlayerSoundEvents>("OnCrawlStep", &PlayerSoundEvents::OnCrawlStep);
  Engine::AnimationEvents::Register<PlayerSoundEvents>("OnClimbStep", &PlayerSoundEvents::OnClimbStep);
  Engine::AnimationEvents::Register<PlayerSoundEvents>("PlaySound", &PlayerSoundEvents::PlaySound);
  return true;
}();
}  // namespace

}  // namespace Orvalis::Game::Player
