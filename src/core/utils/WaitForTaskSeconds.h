#pragma once
// A per-frame wait of the frame scheduler on the game clock: keeps waiting while the clock has
// advanced by less than `seconds` since it was made and the token is not cancelled. Awaiting it
// answers whether the token was cancelled when it ended.
#include "platform/async/CancellationToken.h"
#include "platform/async/FrameScheduler.h"

namespace Orvalis::Utils {

class WaitForTaskSeconds final : public Engine::FrameWait {
 public:
  explicit WaitForTaskSeconds(float seconds, Engine::CancellationToken ct = {});

  bool await_resume() const noexcept { return ct.IsCancellationRequested(); }

 private:
  bool Done() override;

  Engine::CancellationToken ct;
  float seconds;
  double startTime;  // the game clock when made (double: a float clock loses whole frames after hours)
};

}  // namespace Orvalis::Utils
