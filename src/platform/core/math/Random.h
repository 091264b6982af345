#pragma once
// The engine's random numbers: one generator with a seed that tests and replays set. The mapping
// from bits to ranges is our own, so a seed gives the same numbers with every compiler.
#include <cstdint>

#include <glm/glm.hpp>

namespace Engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // [min, max) for integers; max when min >= max.
  static int Range(int min, int maxExclusive);
  // [min, max] for floats.
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  static glm::vec3 InsideUnitSphere();
  static glm::vec2 InsideUnitCircle();
  static glm::vec3 OnUnitSphere();
  static uint64_t NextBits();
};

}  // namespace Engine
