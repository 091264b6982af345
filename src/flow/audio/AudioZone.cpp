/*
 * Exposes an audio zone's sound and reverb settings to reflection under their field names and lets
 * the sound be replaced at run time.
 */
#include "flow/audio/AudioZone.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

void AudioZone::SetAmbientSound(const std::string& name) {
  // A sound once set can be replaced but not cleared here.
  if (!name.empty()) ambientSound = name;
}

void AudioZone::Reflect(Engine::TypeBuilder<AudioZone>& t) {
  t.Field("ambientSound", &AudioZone::ambientSound).Names(Engine::NameKind::SoundGroup)
      .Field("reverbActivated", &AudioZone::reverbActivated)
      .Field("reverbZone", &AudioZone::reverbZone);
}

BRASK_REGISTER_COMPONENT(AudioZone);

}  // namespace Orvalis::Game::Audio
