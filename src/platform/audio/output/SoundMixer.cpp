/*
 * Sums voices into stereo blocks on the thread that calls Render, while Submit hands over new
 * voice lists from another. The lock guards just the pending list; current, with its cursors, and
 * the limiter belong to the rendering side.
 */
#include "platform/audio/output/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SoundMixer::SoundMixer(int rate) : rate(rate) {}

void SoundMixer::Submit(std::vector<MixerVoice>& voices) {
  std::lock_guard<std::mutex> lock(handover);
  pending.swap(voices);
  hasPending = true;
  voices.clear();
}

void SoundMixer::AdoptPending() {
  // Rendering does not wait for a Submit in progress: it plays the current list for one more block
  // and tries again at the next.
  std::unique_lock<std::mutex> lock(handover, std::try_to_lock);
  if (!lock.owns_lock() || !hasPending) return;
  // Both lists are sorted by id: carry each surviving voice's place over.
  size_t old = 0;
  for (MixerVoice& voice : pending) {
    while (old < current.size() && current[old].id < voice.id) ++old;
    if (old < current.size() && current[old].id == voice.id) voice.cursor = current[old].cursor;
  }
  current.swap(pending);
  hasPending = false;
}

void SoundMixer::Render(float* out, size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  AdoptPending();
  for (MixerVoice& voice : current) {
    if (!voice.sound) continue;
    const std::vector<float>& s = voice.sound->samples;
    const size_t length = voice.sound->Frames();
    if (length == 0) continue;
    // A negative cursor marks a voice not yet placed.
    if (voice.cursor < 0.0) voice.cursor = voice.start * voice.sound->rate;
    const double step = voice.pitch * voice.sound->rate / rate;
    double at = voice.cursor;
    for (size_t f = 0; f < frames; ++f) {
      if (at >= length) {
        if (!voice.loop) break;
        at = std::fmod(at, static_cast<double>(length));
      }
      const size_t i = static_cast<size_t>(at);
      // A loop blends its last frame into its first; other sounds hold the last frame.
      const size_t j = i + 1 < length ? i + 1 : (voice.loop ? 0 : i);
      const float t = static_cast<float>(at - i);
      out[f * 2] += (s[i * 2] * (1 - t) + s[j * 2] * t) * voice.gainLeft;
      out[f * 2 + 1] += (s[i * 2 + 1] * (1 - t) + s[j * 2 + 1] * t) * voice.gainRight;
      at += step;
    }
    // Kept for the next block, and carried over by AdoptPending.
    voice.cursor = at;
  }
  Limit(out, frames);
}

void SoundMixer::Limit(float* out, size_t frames) {
  for (size_t f = 0; f < frames; ++f) {
    const float peak = std::max(std::fabs(out[f * 2]), std::fabs(out[f * 2 + 1]));
    // Gain drops on the very frame that would exceed the ceiling, equally on both sides to keep
    // the balance, then climbs linearly back to 1 over kLimiterRelease seconds.
    if (peak * limiterGain > kCeiling) {
      limiterGain = kCeiling / peak;
      releaseStep = (1.0f - limiterGain) / (kLimiterRelease * static_cast<float>(rate));
    }
    out[f * 2] *= limiterGain;
    out[f * 2 + 1] *= limiterGain;
    // Back at unity the mix is the plain sum again, bit for bit.
    if (limiterGain < 1.0f) limiterGain = std::min(1.0f, limiterGain + releaseStep);
  }
}

}  // namespace Engine
