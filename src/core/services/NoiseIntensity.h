/*
 * Grades of noise, numbered in rising order from 0 to 4.
 */
#pragma once
#include <cstdint>

namespace Orvalis::Game::Audio {

enum class NoiseIntensity : std::int32_t {
  Silence = 0,
  Weak = 1,
  Medium = 2,
  Strong = 3,
  Alarm = 4,
};

}  // namespace Orvalis::Game::Audio
