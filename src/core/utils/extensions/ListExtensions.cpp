/*
 * Seed resets the engine's random state as a whole, while Draw takes numbers from one named stream
 * of it.
 */
#include "core/utils/extensions/ListExtensions.h"

#include "platform/core/math/Random.h"

namespace Orvalis::Utils::Extensions {

void ListExtensions::Seed(std::uint64_t seed) { Engine::Random::InitState(seed); }

// The bound passes through an int, so it must fit one; a bound of 5 yields 0 to 4.
std::size_t ListExtensions::Draw(std::size_t bound) {
  return static_cast<std::size_t>(Engine::Random::Stream("shuffle").Range(0, static_cast<int>(bound)));
}

}  // namespace Orvalis::Utils::Extensions
