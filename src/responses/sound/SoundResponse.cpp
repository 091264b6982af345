/*
 * Implements the shared base of the sound responses: it resolves the audio and noise services and
 * plays or stops 3D sounds through them. A derived response calls PlayAt or StopAllAt from its own
 * event, after Inject has run. The template bodies live here, so the explicit instantiations at
 * the end decide which trigger bases can be used.
 */
#include "responses/sound/SoundResponse.h"

#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "responses/OnInteract.h"
#include "responses/carried/OnDrop.h"
#include "responses/carried/OnGrab.h"
#include "responses/collision/OnCollision.h"

namespace Orvalis::Game::Interaction {

template <class Trigger>
void SoundResponse<Trigger>::Inject(Engine::Resolver& r) {
  audioProvider = &r.Resolve<Audio::IAudioProvider>();
}

template <class Trigger>
void SoundResponse<Trigger>::StopAllAt(Engine::Transform* at) {
  if (at) audioProvider->StopAll3DSoundOfTransform(at);
}

template <class Trigger>
void PlaySoundResponse<Trigger>::Reflect(Engine::TypeBuilder<PlaySoundResponse>& t) {
  t.Field("audioName", &PlaySoundResponse::audioName).Names(Engine::NameKind::SoundGroup)
      .Field("noiseIntensity", &PlaySoundResponse::noiseIntensity);
}

// The base Inject has to be called because this override hides it; without it audioProvider would
// stay null and PlayAt would dereference it.
template <class Trigger>
void PlaySoundResponse<Trigger>::Inject(Engine::Resolver& r) {
  SoundResponse<Trigger>::Inject(r);
  noiseManager = &r.Resolve<Audio::INoiseManager>();
}

template <class Trigger>
void PlaySoundResponse<Trigger>::PlayAt(Engine::Transform& at) {
  // `this->` is required because audioProvider belongs to a base that depends on Trigger, where
  // plain name lookup does not search.
  this->audioProvider->Play3DSoundAtTransform(audioName, &at);
  noiseManager->AddNoise(at.Position(), noiseIntensity);
}

template <class Trigger>
void PlaySoundResponse<Trigger>::PlayAt(glm::vec3 soundAt, glm::vec3 noiseAt) {
  this->audioProvider->Play3DSoundAtPosition(audioName, soundAt);
  noiseManager->AddNoise(noiseAt, noiseIntensity);
}

// The families whose responses play or stop sounds.
template class SoundResponse<Engine::Component>;
// A new trigger family needs its own line here, or its responses fail to link.
template class SoundResponse<OnInteract>;
template class SoundResponse<OnCollision>;
// Grab responses get only the stopping half; there is no PlaySoundResponse instantiation for
// OnGrab.
template class SoundResponse<OnGrab>;
template class SoundResponse<OnDrop>;
template class PlaySoundResponse<Engine::Component>;
template class PlaySoundResponse<OnInteract>;
template class PlaySoundResponse<OnCollision>;
template class PlaySoundResponse<OnDrop>;

}  // namespace Orvalis::Game::Interaction
