#include "core/utils/extensions/ListExtensions.h"

#include <chrono>
#include <limits>
#include <random>

namespace Orvalis::Utils::Extensions {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 rng(
      static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return rng;
}

}  // namespace

void ListExtensions::Seed(std::uint64_t seed) { Generator().seed(seed); }

std::size_t ListExtensions::Draw(std::size_t bound) {
  // Rejection keeps every index equally likely; std::uniform_int_distribution would differ
  // between standard libraries.
  const std::uint64_t range = static_cast<std::uint64_t>(bound);
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % range;
  std::uint64_t bits = 0;
  do {
    bits = Generator()();
  } while (bits >= limit);
  return static_cast<std::size_t>(bits % range);
}

}  // namespace Orvalis::Utils::Extensions
