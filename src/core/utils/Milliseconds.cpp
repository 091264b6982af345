/*
 * Scales in double and checks both int limits before the cast, so the cast sees only values an int
 * can hold.
 */
#include "core/utils/Milliseconds.h"

#include <cmath>
#include <limits>

namespace Orvalis::Utils {

int Milliseconds(double seconds) {
  if (std::isnan(seconds)) return 0;
  // 0.0625 s gives 62.5, which becomes 62 in the default rounding mode.
  const double milliseconds = std::nearbyint(seconds * 1000.0);
  constexpr double most = std::numeric_limits<int>::max();
  constexpr double least = std::numeric_limits<int>::min();
  if (milliseconds >= most) return std::numeric_limits<int>::max();
  if (milliseconds <= least) return std::numeric_limits<int>::min();
  return static_cast<int>(milliseconds);
}

}  // namespace Orvalis::Utils
