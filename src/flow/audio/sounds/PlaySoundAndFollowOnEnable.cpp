/*
 * Ties a followed sound to the time its object is enabled, starting and stopping it through the
 * inherited audio provider.
 */
#include "flow/audio/sounds/PlaySoundAndFollowOnEnable.h"

#include "core/services/IAudioProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment::Sounds {

void PlaySoundAndFollowOnEnable::OnEnable() {
  audioProvider->Play3DSoundFollowingTransform(soundName, &transform());
}

// Stops by transform and not by soundName, so sounds that other components attached to this object
// end too.
void PlaySoundAndFollowOnEnable::OnDisable() { audioProvider->StopAll3DSoundOfTransform(&transform()); }

void PlaySoundAndFollowOnEnable::Reflect(Engine::TypeBuilder<PlaySoundAndFollowOnEnable>& t) {
  t.Field("soundName", &PlaySoundAndFollowOnEnable::soundName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(PlaySoundAndFollowOnEnable);

}  // namespace Orvalis::Game::Environment::Sounds
