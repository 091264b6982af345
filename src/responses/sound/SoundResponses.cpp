/*
 * Carries out the sound, noise, ambience and vibration responses to an object's use. Apart from
 * the delayed sound, which is a coroutine, each does its work inside the call and returns an
 * already completed task, so the interaction does not wait for a sound to finish. The playing and
 * stopping responses go through the SoundResponse bases, while the others call their service or
 * controller directly. Injected services must be in place before the first use.
 */
#include "core/data/ISettings.h"
#include "core/utils/ITimeAdapter.h"
#include "flow/audio/AudioZone.h"
#include "flow/audio/AudioZonesController.h"
#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/device/Handheld.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "responses/sound/ChangeAmbientSoundOnInteract.h"
#include "responses/sound/NoiseOnInteract.h"
#include "responses/sound/PlaySoundInTransformOnInteract.h"
#include "responses/sound/PlaySoundOnInteract.h"
#include "responses/sound/StopSoundsAtCustomTransformOnInteract.h"
#include "responses/sound/StopSoundsAtTransformOnInteract.h"
#include "responses/sound/VibrateOnInteract.h"

namespace Orvalis::Game::Interaction {

// Waits, then plays, whether or not the wait was cancelled. With a delay of 2 and a cancellation
// after 0.5, the sound and its noise come at about 0.5 instead of being dropped.
Engine::Task<> PlaySoundOnInteract::DoOnInteract(Engine::CancellationToken token) {
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(delay), token);
  try {
    co_await wait;
  } catch (const Engine::OperationCanceled&) {
    // a cancelled interaction only shortens the wait
  }
  // The object may have gone during the wait, and transform() below needs it alive.
  if (IsDestroyed()) co_return;
  PlayAt(transform());
}

// The base call fills audioProvider and noiseManager, both used by PlayAt; this override would
// otherwise leave them null.
void PlaySoundOnInteract::Inject(Engine::Resolver& r) {
  PlaySoundResponse::Inject(r);
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
}

// Base adds the inherited audioName and noiseIntensity fields; without it only delay would be
// registered.
void PlaySoundOnInteract::Reflect(Engine::TypeBuilder<PlaySoundOnInteract>& t) {
  t.Base<PlaySoundResponse>().Field("delay", &PlaySoundOnInteract::delay);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnInteract);

Engine::Task<> PlaySoundInTransformOnInteract::DoOnInteract(Engine::CancellationToken token) {
  // The sound and the noise both depend on the place, so an unset one produces neither.
  if (Engine::Transform* at = place.Get()) PlayAt(*at);
  return Engine::Task<>::CompletedTask();
}

void PlaySoundInTransformOnInteract::Reflect(Engine::TypeBuilder<PlaySoundInTransformOnInteract>& t) {
  t.Base<PlaySoundResponse>().Field("place", &PlaySoundInTransformOnInteract::place);
}

BRASK_REGISTER_COMPONENT(PlaySoundInTransformOnInteract);

Engine::Task<> StopSoundsAtTransformOnInteract::DoOnInteract(Engine::CancellationToken token) {
  StopAllAt(&transform());
  return Engine::Task<>::CompletedTask();
}

// There is nothing to author here: the target is the component's own transform.
void StopSoundsAtTransformOnInteract::Reflect(Engine::TypeBuilder<StopSoundsAtTransformOnInteract>&) {}

BRASK_REGISTER_COMPONENT(StopSoundsAtTransformOnInteract);

Engine::Task<> StopSoundsAtCustomTransformOnInteract::DoOnInteract(Engine::CancellationToken token) {
  // The reference may resolve to null, which StopAllAt checks for.
  StopAllAt(customTransform.Get());
  return Engine::Task<>::CompletedTask();
}

void StopSoundsAtCustomTransformOnInteract::Reflect(Engine::TypeBuilder<StopSoundsAtCustomTransformOnInteract>& t) {
  t.Field("customTransform", &StopSoundsAtCustomTransformOnInteract::customTransform);
}

BRASK_REGISTER_COMPONENT(StopSoundsAtCustomTransformOnInteract);

// The zone is passed on without a null check here, and the token goes with it, so the change can
// outlast this call while the returned task is already complete.
Engine::Task<> ChangeAmbientSoundOnInteract::DoOnInteract(Engine::CancellationToken token) {
  if (auto* controller = Engine::FindObjectOfType<Audio::AudioZonesController>())
    controller->ForceEnterZone(audioZone.Get(), token);
  return Engine::Task<>::CompletedTask();
}

void ChangeAmbientSoundOnInteract::Reflect(Engine::TypeBuilder<ChangeAmbientSoundOnInteract>& t) {
  t.Field("audioZone", &ChangeAmbientSoundOnInteract::audioZone);
}

BRASK_REGISTER_COMPONENT(ChangeAmbientSoundOnInteract);

// Makes a noise without playing a sound, which is why it takes the noise service itself and needs
// no audio provider.
Engine::Task<> NoiseOnInteract::DoOnInteract(Engine::CancellationToken token) {
  noiseManager->AddNoise(transform().Position(), noiseIntensity);
  return Engine::Task<>::CompletedTask();
}

void NoiseOnInteract::Inject(Engine::Resolver& r) {
  noiseManager = &r.Resolve<Audio::INoiseManager>();
}

void NoiseOnInteract::Reflect(Engine::TypeBuilder<NoiseOnInteract>& t) {
  t.Field("noiseIntensity", &NoiseOnInteract::noiseIntensity);
}

BRASK_REGISTER_COMPONENT(NoiseOnInteract);

// The setting is read at each use, so a change made during play counts from the next one.
Engine::Task<> VibrateOnInteract::DoOnInteract(Engine::CancellationToken token) {
  if (settings->Vibration()) Engine::Handheld::Vibrate();
  return Engine::Task<>::CompletedTask();
}

void VibrateOnInteract::Inject(Engine::Resolver& r) {
  settings = &r.Resolve<Data::ISettings>();
}

void VibrateOnInteract::Reflect(Engine::TypeBuilder<VibrateOnInteract>&) {}

BRASK_REGISTER_COMPONENT(VibrateOnInteract);

}  // namespace Orvalis::Game::Interaction
