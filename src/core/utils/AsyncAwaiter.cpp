/*
 * Waits for the source's completion or the token's cancellation, whichever comes first; the caller
 * is not told which.
 */
#include "core/utils/AsyncAwaiter.h"

namespace Orvalis::Utils {

Engine::Task<> AsyncAwaiter::AwaitTask(Engine::TaskCompletionSource<bool> source, Engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  // Held in a local so that it lasts for the whole wait.
  Engine::CancellationTokenRegistration registration = token.Register([source]() mutable { source.TrySetResult(true); });
  Engine::Task<bool> task = source.Task();
  co_await task;
}

}  // namespace Orvalis::Utils
