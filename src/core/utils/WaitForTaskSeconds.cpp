/*
 * Stamps the game clock on construction and measures from there, so time spent before the await
 * counts towards the wait.
 */
#include "core/utils/WaitForTaskSeconds.h"

#include <utility>

namespace Orvalis::Utils {

WaitForTaskSeconds::WaitForTaskSeconds(float seconds, Engine::CancellationToken token)
    : FrameWait(Pass::Frame), ct(std::move(token)), seconds(seconds), startTime(Clock().time) {}

bool WaitForTaskSeconds::Done() {
  // Made at clock 10.0 with 0.5 s, it ends at the first test that reads 10.5 or more.
  return Clock().time - startTime >= static_cast<double>(seconds) || ct.IsCancellationRequested();
}

}  // namespace Orvalis::Utils
