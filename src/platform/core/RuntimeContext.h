#pragma once
// The state one run of the engine keeps beside its scenes: the random generator, the application's
// version and platform, and a slot per engine part for its own run state (the display size,
// gizmos, render settings and targets, image decoding, one-time warnings). Each Runtime begins a
// fresh context as it is made and ends it as it goes, the way it installs its TimeState, so
// nothing set by one run or test reaches the next. A default context stands in while no runtime
// runs, and starts over whenever a runtime begins or ends.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/core/device/RuntimePlatform.h"

namespace Engine {

// xoshiro256** seeded through splitmix64: small, fast and fully specified, so a seed gives the
// same numbers with every compiler.
struct RandomGenerator {
  static constexpr uint64_t DefaultSeed = 0x5EEDull;
  uint64_t s[4] = {};
  explicit RandomGenerator(uint64_t seed = DefaultSeed) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
};

class RuntimeContext {
 public:
  RuntimeContext() = default;
  RuntimeContext(const RuntimeContext&) = delete;
  RuntimeContext& operator=(const RuntimeContext&) = delete;

  static RuntimeContext& Current();
  // A runtime begins: a fresh context becomes current. It ends: the context goes, with all it holds.
  static void Begin();
  static void End();

  RandomGenerator random;
  // The seed `random` last took, and the named streams drawn from since (see Random::Stream).
  uint64_t randomSeed = RandomGenerator::DefaultSeed;
  std::unordered_map<std::string, RandomGenerator> randomStreams;
  std::string version = "1.0";
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;

  // The run state of an engine part, made on first use with its defaults (T is default
  // constructible, main thread only).
  template <class T>
  T& Get() {
    auto& slot = slots[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> slots;
};

}  // namespace Engine
