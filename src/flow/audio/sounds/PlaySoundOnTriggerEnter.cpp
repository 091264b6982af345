/*
 * Turns a trigger contact into a 3D sound, filtered by the tag of the collider that entered.
 */
#include "flow/audio/sounds/PlaySoundOnTriggerEnter.h"

#include "core/services/IAudioProvider.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment::Sounds {

void PlaySoundOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  // The sound is placed at this object, not at the collider, and each matching entry asks for it
  // again.
  if (other.CompareTag(otherTag)) audioProvider->Play3DSoundAtTransform(audioName, &transform());
}

void PlaySoundOnTriggerEnter::Reflect(Engine::TypeBuilder<PlaySoundOnTriggerEnter>& t) {
  t.Field("otherTag", &PlaySoundOnTriggerEnter::otherTag).Field("audioName", &PlaySoundOnTriggerEnter::audioName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnTriggerEnter);

}  // namespace Orvalis::Game::Environment::Sounds
