/*
 * Plays a sound at its object from Start and silences the object's sounds in OnDisable.
 */
#include "flow/audio/sounds/PlaySoundOnEnable.h"

#include "core/services/IAudioProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment::Sounds {

void PlaySoundOnEnable::Start() {
  // soundPlayed is a reflected field too, so a component loaded with it already true stays silent
  // under justOneTime.
  if (justOneTime && soundPlayed) return;
  audioProvider->Play3DSoundAtTransform(soundName, &transform());
  // Set without looking at the provider's answer, so a name that played nothing still counts as
  // played.
  soundPlayed = true;
}

void PlaySoundOnEnable::OnDisable() { audioProvider->StopAll3DSoundOfTransform(&transform()); }

void PlaySoundOnEnable::Reflect(Engine::TypeBuilder<PlaySoundOnEnable>& t) {
  t.Field("soundName", &PlaySoundOnEnable::soundName).Names(Engine::NameKind::SoundGroup)
      .Field("justOneTime", &PlaySoundOnEnable::justOneTime)
      .Field("soundPlayed", &PlaySoundOnEnable::soundPlayed);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnEnable);

}  // namespace Orvalis::Game::Environment::Sounds
