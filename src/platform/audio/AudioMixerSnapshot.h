#pragma once
// A stored setting of some of a mixer's parameters (decibels). TransitionTo blends the mixer from
// its current values to these over the seconds given; parameters the snapshot does not list keep
// their values. Level data: {"type": "AudioMixerSnapshot", "mixer": "assets/Sfx.json",
// "parameters": [{"name", "value"}]}.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace Engine {

class AudioMixerSnapshot final : public DataAsset {
 public:
  void TransitionTo(float seconds);
  AudioMixer* Mixer() const { return mixer.get(); }
  const std::vector<AudioMixerParameter>& Values() const { return parameters; }

  static void Reflect(TypeBuilder<AudioMixerSnapshot>& t);
  void OnLoaded() override;

 private:
  friend class AudioMixer;
  std::shared_ptr<AudioMixer> mixer;
  std::vector<AudioMixerParameter> parameters;
};

}  // namespace Engine
