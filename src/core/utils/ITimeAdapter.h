#pragma once
// Delays on the game clock: each is tested once per frame after the ordinary update, so it
// stands still while the game is paused (time scale 0). A cancelled token ends a delay at its next
// test; the millisecond form then ends as cancelled (awaiting it throws Engine::OperationCanceled),
// the time-span form completes normally. A length of 0 or less ends at the first test.
#include <chrono>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Utils {

using TimeSpan = std::chrono::duration<double>;

class ITimeAdapter {
 public:
  virtual ~ITimeAdapter() = default;
  virtual Engine::Task<> Delay(int milliseconds) = 0;
  virtual Engine::Task<> Delay(TimeSpan span) = 0;
  virtual Engine::Task<> Delay(int milliseconds, Engine::CancellationToken token) = 0;
  virtual Engine::Task<> Delay(TimeSpan span, Engine::CancellationToken token) = 0;
  // Completes at the end of the current frame.
  virtual Engine::Task<> Yield() = 0;
};

}  // namespace Orvalis::Utils
