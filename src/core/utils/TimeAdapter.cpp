/*
 * Turns each delay into one WaitForTaskSeconds held in the coroutine's own frame until the wait
 * ends. Both kinds of length are first reduced to float seconds, and only the cancellable
 * millisecond form acts on the answer of the await.
 */
#include "core/utils/TimeAdapter.h"

#include "core/utils/WaitForTaskSeconds.h"
#include "platform/async/FrameScheduler.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Utils {

BRASK_REGISTER_COMPONENT(TimeAdapter);

namespace {
// The float divisor keeps the fraction that an integer division would drop: 1500 ms is 1.5 s, not
// 1.
float Seconds(int milliseconds) { return static_cast<float>(milliseconds) / 1000.0f; }
float Seconds(TimeSpan span) { return static_cast<float>(span.count()); }
}  // namespace

Engine::Task<> TimeAdapter::Delay(int milliseconds) {
  WaitForTaskSeconds wait(Seconds(milliseconds));
  co_await wait;
}

Engine::Task<> TimeAdapter::Delay(TimeSpan span) {
  WaitForTaskSeconds wait(Seconds(span));
  co_await wait;
}

Engine::Task<> TimeAdapter::Delay(int milliseconds, Engine::CancellationToken token) {
  WaitForTaskSeconds wait(Seconds(milliseconds), token);
  const bool canceled = co_await wait;
  // The token is read when the wait resumes, so a cancel in the frame where the full length has
  // also passed still throws.
  if (canceled) throw Engine::OperationCanceled();
}

Engine::Task<> TimeAdapter::Delay(TimeSpan span, Engine::CancellationToken token) {
  WaitForTaskSeconds wait(Seconds(span), token);
  co_await wait;
}

Engine::Task<> TimeAdapter::Yield() {
  Engine::EndOfFrameWait wait = Engine::WaitForEndOfFrame();
  co_await wait;
}

}  // namespace Orvalis::Utils
