#pragma once
// In-place shuffles of lists, drawn from the run's random stream "shuffle": the run's seed repeats
// them, and what they draw never moves the run's other random numbers.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Orvalis::Utils::Extensions {

class ListExtensions {
 public:
  // Fisher–Yates from the last position down; lists of 0 or 1 element stay as they are. Works
  // on any container with size() and operator[] (std::vector, std::deque, std::array...).
  template <class List>
  static void Shuffle(List& list) {
    std::size_t n = list.size();
    while (n > 1) {
      const std::size_t k = Draw(n);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }

  // Restarts the run's random numbers, the shuffles' among them, from a fixed seed.
  static void Seed(std::uint64_t seed);

 private:
  // Uniform in [0, bound), bound > 0, with the engine's mapping: the same numbers for a seed with
  // every compiler.
  static std::size_t Draw(std::size_t bound);
};

}  // namespace Orvalis::Utils::Extensions
