/*
 * Turns a bus's own volume, its mute flag and an optional mixer parameter into the one factor its
 * sounds are multiplied by.
 */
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
  // A bus with no mixer, no parameter name or a name the mixer lacks falls through to its ramp
  // volume alone. With the ramp at 0.5 and the parameter at -20 dB, the gain is 0.1 and the result
  // 0.05.
  if (settings.mixer && !settings.mixerParameter.empty() && settings.mixer->GetFloat(settings.mixerParameter, decibels))
    return ramp.Volume() * AudioDecibels::ToLinear(decibels);
  return ramp.Volume();
}

AudioBus::AudioBus(AudioBusSettings s) : settings(std::move(s)), ramp(settings.volume) {}

void AudioBus::SetVolume(float value) { ramp.Set(value); }

void AudioBus::FadeToVolume(float target, float seconds) { ramp.FadeTo(target, seconds); }

void AudioBus::Advance(float delta) { ramp.Advance(delta); }

}  // namespace Engine
