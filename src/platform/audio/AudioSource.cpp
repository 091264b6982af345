/*
 * Keeps a clock per source that counts through its clip, scaled by the pitch, and ends or wraps
 * when the clip's length is reached.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clipValue)
      .Field("volume", &AudioSource::volumeValue)
      .Field("pitch", &AudioSource::pitchValue)
      .Field("loop", &AudioSource::loopValue)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
  clipValue = std::move(value);
  playing = false;
  elapsed = 0.0f;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  if (!clipValue) return;
  playing = true;
  elapsed = 0.0f;
  ++playCount;
}

void AudioSource::Stop() {
  playing = false;
  elapsed = 0.0f;
}

// Disabling forgets the position, so enabling the source again does not resume the clip.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!playing) return;
  // A pitch of 0 holds the clip where it is; a negative one plays it backwards for as long.
  const float rate = std::fabs(pitchValue);
  elapsed += Time::DeltaTime() * rate;
  const float length = clipValue->Length();
  if (elapsed < length) return;
  // A clip of length 0 ends even when looping, since fmod by 0 would give NaN.
  if (loopValue && length > 0.0f) {
    // Keeps the overshoot so that loops do not drift: 5.3 s into a 2 s clip goes on at 1.3 s.
    elapsed = std::fmod(elapsed, length);
    return;
  }
  playing = false;
  elapsed = 0.0f;
}

BRASK_REGISTER_COMPONENT(AudioSource);

}  // namespace Engine
