/*
 * Checks how AwaitTask joins a completion source to a cancellation token: whichever acts first
 * ends the await. No frames are stepped, so each effect must show as soon as the triggering call
 * returns.
 */
#include <gtest/gtest.h>

#include "core/utils/AsyncAwaiter.h"

namespace Orvalis::Utils {
namespace {

using Engine::CancellationTokenSource;
using Engine::Task;
using Engine::TaskCompletionSource;

TEST(AsyncAwaiter, an_already_cancelled_token_returns_at_once_without_the_source) {
  CancellationTokenSource cts;
  cts.Cancel();
  TaskCompletionSource<bool> source;
  Task<> awaited = AsyncAwaiter::AwaitTask(source, cts.Token());
  // Cancellation ends the await as a success, not as a cancelled task.
  EXPECT_TRUE(awaited.IsCompletedSuccessfully());
  EXPECT_FALSE(source.Task().IsCompleted());
}

TEST(AsyncAwaiter, a_cancellation_completes_the_source_with_true_and_ends_the_await) {
  CancellationTokenSource cts;
  TaskCompletionSource<bool> source;
  Task<> awaited = AsyncAwaiter::AwaitTask(source, cts.Token());
  EXPECT_FALSE(awaited.IsCompleted());
  cts.Cancel();
  EXPECT_TRUE(awaited.IsCompletedSuccessfully());
  // Nothing else here sets the source, so the true comes from the cancel.
  EXPECT_TRUE(source.Task().Result());
}

TEST(AsyncAwaiter, the_handler_completing_the_source_ends_the_await_and_a_later_cancel_leaves_it) {
  CancellationTokenSource cts;
  TaskCompletionSource<bool> source;
  Task<> awaited = AsyncAwaiter::AwaitTask(source, cts.Token());
  // False differs from the true a cancellation sets, so the last check would notice an overwrite.
  source.SetResult(false);
  EXPECT_TRUE(awaited.IsCompletedSuccessfully());
  cts.Cancel();
  EXPECT_FALSE(source.Task().Result());
}

}  // namespace
}  // namespace Orvalis::Utils
