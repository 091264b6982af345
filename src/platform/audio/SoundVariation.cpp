/*
 * Keeps the running state of one sound. Advance spends each time step on the remaining delay first
 * and then on elapsed time, moves the fade on, and clears playing at the end of the length, after
 * a fade-out or when the followed transform is gone. EffectiveVolume multiplies the sound's own
 * ramp by group, master and bus volume.
 */
#include "platform/audio/SoundVariation.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Transform.h"

namespace Engine {

const std::string& SoundVariation::GroupName() const { return group->Name(); }

glm::vec3 SoundVariation::Position() const {
  if (placement == Placement::FollowingTransform)
    if (Transform* t = transform.Get()) return t->Position();
  return position;
}

float SoundVariation::EffectiveVolume() const {
  if (!playing || IsWaiting()) return 0.0f;
  float v = ramp.Volume() * group->Volume() * system->MasterVolume();
  if (AudioBus* bus = system->GetBus(group->BusName())) v *= bus->EffectiveVolume();
  return v;
}

void SoundVariation::SetVolume(float value) { ramp.Set(value); }

void SoundVariation::FadeToVolume(float target, float seconds) {
  stopAfterFade = false;
  ramp.FadeTo(target, seconds);
}

void SoundVariation::FadeOutNow(float seconds) {
  // Written as a negation so that NaN stops at once too.
  if (!(seconds > 0.0f)) {
    Stop();
    return;
  }
  FadeToVolume(0.0f, seconds);
  // Must come after FadeToVolume, which clears the flag; otherwise the sound would play on at
  // volume 0.
  stopAfterFade = true;
}

void SoundVariation::Stop() { playing = false; }

void SoundVariation::Advance(float delta) {
  if (!playing) return;
  if (placement == Placement::FollowingTransform) {
    if (Transform* t = transform.Get()) position = t->Position();
    else {
      playing = false;  // what it followed is gone
      return;
    }
  }
  double step = delta;
  if (delayLeft > 0.0) {
    // With 0.05 s of delay left, a step of 0.2 s gives 0.05 to the delay and 0.15 to elapsed.
    const double used = std::min(delayLeft, step);
    delayLeft -= used;
    step -= used;
    if (delayLeft > 0.0) return;
  }
  elapsed += step;
  if (ramp.Advance(delta) && stopAfterFade) playing = false;
  constexpr double kEpsilon = 1e-5;  // frame deltas sum with float error
  if (elapsed + kEpsilon >= length) playing = false;
}

}  // namespace Engine
