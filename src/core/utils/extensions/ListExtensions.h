#pragma once
// In-place shuffles of lists with one generator shared by every shuffle of the program, seeded
// from the clock the first time it is used.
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

  // Restarts the shared generator from a fixed seed, so a test or replay sees the same shuffles.
  static void Seed(std::uint64_t seed);

 private:
  // Uniform in [0, bound), bound > 0; the same numbers for a seed with every compiler.
  static std::size_t Draw(std::size_t bound);
};

}  // namespace Orvalis::Utils::Extensions
