#include "platform/audio/AudioBus.h"

#include "platform/audio/AudioDecibels.h"
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/reflection/TypeBuilder.h"

namespace Engine {

void AudioBusSettings::Reflect(TypeBuilder<AudioBusSettings>& t) {
  t.Field("name", &AudioBusSettings::name)
      .Field("volume", &AudioBusSettings::volume)
      .Field("mixer", &AudioBusSettings::mixer)
      .Field("mixerParameter", &AudioBusSettings::mixerParameter);
}

float AudioBus::EffectiveVolume() const {
  if (muted) return 0.0f;
  float decibels = 0.0f;
  if (settings.mixer && !settings.mixerParameter.empty() && settings.mixer->GetFloat(settings.mixerParameter, decibels))
    return volume * AudioDecibels::ToLinear(decibels);
  return volume;
}

AudioBus::AudioBus(AudioBusSettings s) : settings(std::move(s)), volume(settings.volume) {}

void AudioBus::SetVolume(float value) {
  fading = false;
  volume = std::max(0.0f, value);
}

void AudioBus::FadeToVolume(float target, float seconds) {
  target = std::max(0.0f, target);
  if (!(seconds > 0.0f)) {
    SetVolume(target);
    return;
  }
  fadeFrom = volume;
  fadeTo = target;
  fadeDuration = seconds;
  fadeElapsed = 0.0f;
  fading = true;
}

void AudioBus::Advance(float delta) {
  if (!fading) return;
  fadeElapsed += delta;
  const float t = std::min(1.0f, fadeElapsed / fadeDuration);
  volume = fadeFrom + (fadeTo - fadeFrom) * t;
  if (t >= 1.0f) fading = false;
}

}  // namespace Engine
