#pragma once
// A volume and its linear fade, as buses, sound groups and playing sounds keep them. A volume is
// never negative; a fade of no length (0, negative or NaN seconds) sets its target at once.
#include <algorithm>

namespace Engine {

class VolumeRamp {
 public:
  explicit VolumeRamp(float volume = 1.0f) : volume(std::max(0.0f, volume)) {}

  float Volume() const { return volume; }
  bool Fading() const { return fading; }

  // Ends a fade under way.
  void Set(float value) {
    fading = false;
    volume = std::max(0.0f, value);
  }
  void FadeTo(float target, float seconds) {
    target = std::max(0.0f, target);
    if (!(seconds > 0.0f)) {
      Set(target);
      return;
    }
    from = volume;
    to = target;
    duration = seconds;
    elapsed = 0.0f;
    fading = true;
  }
  // Moves a fade on by `delta` seconds; answers whether this step ended it.
  bool Advance(float delta) {
    if (!fading) return false;
    elapsed += delta;
    const float t = std::min(1.0f, elapsed / duration);
    volume = from + (to - from) * t;
    if (t < 1.0f) return false;
    fading = false;
    return true;
  }

 private:
  float volume = 1.0f;
  float from = 1.0f, to = 1.0f, duration = 0.0f, elapsed = 0.0f;
  bool fading = false;
};

}  // namespace Engine
