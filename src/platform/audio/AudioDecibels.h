#pragma once
// Linear volume <-> decibels as the mixers use them: 20 * log10(v), with 0 or less (and anything
// below the mixers' floor) clamped to -80 dB. -80 dB reads back as silence.
namespace Engine {

class AudioDecibels {
 public:
  static constexpr float MinDecibels = -80.0f;

  static float FromLinear(float linear);
  static float ToLinear(float decibels);
};

}  // namespace Engine
