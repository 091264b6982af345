#pragma once
// Mixes the sounds of one frame's snapshot into interleaved stereo floats. The main thread hands a
// snapshot over once a frame (Submit); Render, on the main thread or the audio device's thread,
// takes the newest one without waiting for a lock held elsewhere, keeps each voice's place in its
// sound by id from one snapshot to the next, and allocates nothing: the two snapshot buffers swap.
// The mix ends in a limiter on the master bus: a frame that would pass the ceiling (-1 dBFS) lowers
// the gain at once to just reach it, and the gain climbs back to 1 in a straight line over
// kLimiterRelease seconds; a mix that stays below the ceiling passes unchanged. So no sum of
// sounds ever clips.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/output/PcmSound.h"

namespace Engine {

struct MixerVoice {
  uint64_t id = 0;  // the same sound keeps its id from snapshot to snapshot
  std::shared_ptr<const PcmSound> sound;
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  double start = 0.0;  // seconds into the sound where a voice first seen starts

  double cursor = -1.0;  // frames into the sound; the mixer's own
};

class SoundMixer {
 public:
  static constexpr float kCeiling = 0.8912509f;  // -1 dBFS
  static constexpr float kLimiterRelease = 0.15f;

  explicit SoundMixer(int rate);
  int Rate() const { return rate; }

  // Takes the voices (sorted by id) and gives back an old buffer to fill next time.
  void Submit(std::vector<MixerVoice>& voices);
  // Adds `frames` frames of the current voices into `out` (zeroed first).
  void Render(float* out, size_t frames);

 private:
  void AdoptPending();
  void Limit(float* out, size_t frames);

  int rate;
  float limiterGain = 1.0f;
  float releaseStep = 0.0f;  // what the gain climbs each frame
  std::mutex handover;
  std::vector<MixerVoice> pending;
  bool hasPending = false;
  std::vector<MixerVoice> current;
};

}  // namespace Engine
