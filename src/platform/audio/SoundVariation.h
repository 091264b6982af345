#pragma once
// One playing sound: the take of a sound group that a play chose. It waits out its delay, then
// lasts its clip's length divided by its pitch (a looping group's sound lasts until stopped), on
// game time. A 3D sound has a position; one that follows a transform moves with it and stops
// when the transform is destroyed. The handle stays readable after the sound has ended.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/VolumeRamp.h"
#include "platform/core/Ref.h"

namespace Engine {

class AudioClip;
class AudioSource;
class AudioSystem;
class SoundGroup;
class Transform;

class SoundVariation {
 public:
  enum class Placement { TwoD, AtPosition, AtTransform, FollowingTransform };

  // Its own among every sound and song of its audio system: a new play is a new serial.
  uint64_t Serial() const { return serial; }
  bool IsPlaying() const { return playing; }
  // Still waiting out its delay.
  bool IsWaiting() const { return playing && delayLeft > 0.0; }
  const SoundGroup& Group() const { return *group; }
  const std::string& GroupName() const;
  int VariationIndex() const { return variationIndex; }
  const AudioClip& Clip() const { return *clip; }
  Placement GetPlacement() const { return placement; }
  bool Is3D() const { return placement != Placement::TwoD; }
  glm::vec3 Position() const;
  // The transform it was played at or follows; null for 2D and position plays.
  Transform* AttachedTransform() const { return transform.Get(); }
  float Pitch() const { return pitch; }
  // Seconds it sounds for (after its delay); infinite for a looping group.
  double Length() const { return length; }
  double Elapsed() const { return elapsed; }

  // Its own volume (take volume times the requested fraction, then faded), and what reaches the
  // listener after group, bus, master and mute.
  float Volume() const { return ramp.Volume(); }
  float EffectiveVolume() const;
  void SetVolume(float value);
  void FadeToVolume(float target, float seconds);
  // Fades to 0 over the time, then stops.
  void FadeOutNow(float seconds);
  bool IsFading() const { return ramp.Fading(); }
  void Stop();

  // Variations play without a scene audio source in this model.
  AudioSource* Source() const { return nullptr; }

 private:
  friend class AudioSystem;
  void Advance(float delta);

  AudioSystem* system = nullptr;
  uint64_t serial = 0;
  SoundGroup* group = nullptr;
  std::shared_ptr<AudioClip> clip;
  int variationIndex = -1;
  Placement placement = Placement::TwoD;
  glm::vec3 position{0.0f};
  Ref<Transform> transform;
  float pitch = 1.0f;
  double delayLeft = 0.0;
  double length = 0.0;
  double elapsed = 0.0;
  VolumeRamp ramp;
  bool stopAfterFade = false;
  bool playing = true;
};

}  // namespace Engine
