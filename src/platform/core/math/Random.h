#pragma once
// The engine's random numbers: one generator with a seed that tests and replays set. The mapping
// from bits to ranges is our own, so a seed gives the same numbers with every compiler.
// Beside it, named streams: each is seeded from the same seed and its name, so what one draws never
// moves the numbers of the main generator or of another stream.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace Engine {

struct RandomGenerator;

// Draws from one generator of the run with the engine's mapping.
class RandomStream {
 public:
  explicit RandomStream(RandomGenerator& generator) : generator(&generator) {}
  // [min, max) for integers; max when min >= max.
  int Range(int min, int maxExclusive);
  // [min, max] for floats.
  float Range(float min, float max);
  float Value();  // [0, 1]

 private:
  RandomGenerator* generator;
};

class Random {
 public:
  // Seeds the main generator and starts every named stream over from the new seed.
  static void InitState(uint64_t seed);
  // The stream called `name` of the current run, made on first use.
  static RandomStream Stream(const std::string& name);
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
