#pragma once
// A named bus: the sound groups routed to it share its volume, pause and mute. A paused bus holds
// its sounds where they are (they resume on unpause); a muted one keeps them running silently.
// Its fades run on game time. A bus may follow an exposed parameter of a mixer, in decibels, so
// the mixer's snapshots reach its sounds (-80 dB is silence).
#include <memory>
#include <string>

#include "platform/audio/VolumeRamp.h"

namespace Engine {

template <class T>
class TypeBuilder;
class AudioMixer;

struct AudioBusSettings {
  std::string name;
  float volume = 1.0f;
  std::shared_ptr<AudioMixer> mixer;
  std::string mixerParameter;

  static void Reflect(TypeBuilder<AudioBusSettings>& t);
};

class AudioBus {
 public:
  explicit AudioBus(AudioBusSettings settings);

  const std::string& Name() const { return settings.name; }
  // As level data set it: what a faded bus is restored to.
  float ConfiguredVolume() const { return settings.volume; }
  float Volume() const { return ramp.Volume(); }
  void SetVolume(float value);
  void FadeToVolume(float target, float seconds);
  bool IsPaused() const { return paused; }
  bool IsMuted() const { return muted; }
  void Pause() { paused = true; }
  void Unpause() { paused = false; }
  void Mute() { muted = true; }
  void Unmute() { muted = false; }
  // What its sounds are multiplied by: 0 while muted; times its mixer parameter's gain.
  float EffectiveVolume() const;

  void Advance(float delta);

 private:
  AudioBusSettings settings;
  VolumeRamp ramp;
  bool paused = false;
  bool muted = false;
};

}  // namespace Engine
