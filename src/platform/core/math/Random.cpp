/*
 * Turns raw 64-bit draws into ranges, floats and points. The static calls wrap the current
 * context's main generator in a temporary RandomStream, so both share one mapping. Named streams
 * keep their own generators in that context, which InitState resets together with the seed.
 */
#include "platform/core/math/Random.h"

#include <cmath>

#include "platform/core/RuntimeContext.h"

namespace Engine {
namespace {
RandomGenerator& Gen() { return RuntimeContext::Current().random; }

// FNV-1a: the name's part of a stream's seed.
uint64_t NameHash(const std::string& name) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 0x100000001B3ull;
  }
  return hash;
}
}  // namespace

int RandomStream::Range(int min, int maxExclusive) {
  if (min >= maxExclusive) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // The top 32 bits scale the span as a fraction of 2^32: in Range(2, 5), 0x80000000 gives 1, so
  // the result is 3.
  const uint64_t r = (generator->Next() >> 32) * span >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

float RandomStream::Value() {
  // A float holds 24 bits exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
  return static_cast<float>(generator->Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

void Random::InitState(uint64_t seed) {
  RuntimeContext& context = RuntimeContext::Current();
  context.random.Seed(seed);
  context.randomSeed = seed;
  // Streams handed out earlier point into this map, so they must be fetched again.
  context.randomStreams.clear();
}

RandomStream Random::Stream(const std::string& name) {
  RuntimeContext& context = RuntimeContext::Current();
  auto found = context.randomStreams.find(name);
  if (found == context.randomStreams.end())
    found = context.randomStreams.emplace(name, RandomGenerator(context.randomSeed ^ NameHash(name))).first;
  return RandomStream(found->second);
}

uint64_t Random::NextBits() { return Gen().Next(); }

int Random::Range(int min, int maxExclusive) { return RandomStream(Gen()).Range(min, maxExclusive); }

float Random::Value() { return RandomStream(Gen()).Value(); }

float Random::Range(float min, float max) { return RandomStream(Gen()).Range(min, max); }

glm::vec3 Random::InsideUnitSphere() {
  // Points outside the sphere are redrawn, which keeps the density even but makes the number of
  // draws vary.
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
    // Near zero length the division would be unstable.
    if (len > 1e-4f) return p / len;
  }
}

}  // namespace Engine
