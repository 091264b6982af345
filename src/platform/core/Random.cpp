/*
 * Draws random integers, floats and points from one shared generator. Each draw advances the same
 * sequence, so a draw added in one place shifts the results everywhere after it until InitState
 * seeds again.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace Engine {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and fully specified.
struct Generator {
  uint64_t s[4];
  void Seed(uint64_t seed) {
    for (auto& word : s) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};
Generator& Gen() {
  static Generator g = [] {
    Generator x{};
    x.Seed(0x5EEDull);
    return x;
  }();
  return g;
}
}  // namespace

void Random::InitState(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::NextBits() { return Gen().Next(); }

int Random::Range(int min, int maxExclusive) {
  if (min >= maxExclusive) return min;
  // Widened to 64 bits first, because the distance between two ints can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Scales the top 32 bits down to 0..span-1: with span 10, a top half of 0x80000000 gives 5.
  const uint64_t r = (Gen().Next() >> 32) * span >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

// Keeps 24 bits, which a float holds exactly, and divides by the largest such value, so both 0 and
// 1 can come out.
float Random::Value() { return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    glm::vec3 p = InsideUnitSphere();
    float len = glm::length(p);
    // A vector this short is drawn again, since dividing by a length near zero gives no usable
    // direction.
    if (len > 1e-4f) return p / len;
  }
}

}  // namespace Engine
