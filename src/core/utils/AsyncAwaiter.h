#pragma once
// Awaits a one-shot completion source under a token: a cancellation completes the source with
// true (unless it already is), so the await ends; an already cancelled token returns at once.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace Orvalis::Utils {

class AsyncAwaiter {
 public:
  static Engine::Task<> AwaitTask(Engine::TaskCompletionSource<bool> source, Engine::CancellationToken token);
};

}  // namespace Orvalis::Utils
