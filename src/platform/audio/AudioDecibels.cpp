/*
 * Both directions share MinDecibels as the floor: 0.00001 would be -100 dB, so it becomes -80 and
 * reads back as 0.
 */
#include "platform/audio/AudioDecibels.h"

#include <cmath>

namespace Engine {

float AudioDecibels::FromLinear(float linear) {
  if (!(linear > 0.0f)) return MinDecibels;  // also NaN
  const float db = 20.0f * std::log10(linear);
  return db < MinDecibels ? MinDecibels : db;
}

float AudioDecibels::ToLinear(float decibels) {
  if (!(decibels > MinDecibels)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace Engine
