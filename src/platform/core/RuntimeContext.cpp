#include "platform/core/RuntimeContext.h"

namespace Engine {
namespace {
std::unique_ptr<RuntimeContext>& Fallback() {
  static std::unique_ptr<RuntimeContext> fallback = std::make_unique<RuntimeContext>();
  return fallback;
}
std::unique_ptr<RuntimeContext>& Running() {
  static std::unique_ptr<RuntimeContext> running;
  return running;
}
}  // namespace

RuntimeContext& RuntimeContext::Current() { return Running() ? *Running() : *Fallback(); }

// The default context starts over whenever a runtime comes or goes, so work done without a
// runtime never sees what an earlier one left.
void RuntimeContext::Begin() {
  Fallback() = std::make_unique<RuntimeContext>();
  Running() = std::make_unique<RuntimeContext>();
}

void RuntimeContext::End() {
  Running().reset();
  Fallback() = std::make_unique<RuntimeContext>();
}

void RandomGenerator::Seed(uint64_t seed) {
  for (auto& word : s) {
    seed += 0x9E3779B97F4A7C15ull;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = z ^ (z >> 31);
  }
}

namespace {
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

uint64_t RandomGenerator::Next() {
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

}  // namespace Engine
