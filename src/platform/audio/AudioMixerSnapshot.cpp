/*
 * Checks a snapshot's names against its mixer on loading, attaches it there so that FindSnapshot
 * can return it, and hands transitions over to the mixer.
 */
#include "platform/audio/AudioMixerSnapshot.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

void AudioMixerSnapshot::Reflect(TypeBuilder<AudioMixerSnapshot>& t) {
  t.Field("mixer", &AudioMixerSnapshot::mixer).Field("parameters", &AudioMixerSnapshot::parameters);
}

void AudioMixerSnapshot::OnLoaded() {
  if (!mixer) {
    Debug::LogWarning(fmt::format("AudioMixerSnapshot '{}': 'mixer' is not set; its transitions do nothing", Name()));
    return;
  }
  float unused = 0.0f;
  // An unknown name only gets a warning: the entry stays in the list and the mixer passes over it
  // in each transition.
  for (const auto& p : parameters)
    if (!mixer->GetFloat(p.name, unused))
      Debug::LogWarning(fmt::format("AudioMixerSnapshot '{}': mixer '{}' exposes no parameter '{}'; ignored", Name(),
                                    mixer->Name(), p.name));
  mixer->Attach(SharedFrom(*this));
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
  if (mixer) mixer->TransitionTo(*this, seconds);
}

BRASK_REGISTER_ASSET(AudioMixerSnapshot);

}  // namespace Engine
