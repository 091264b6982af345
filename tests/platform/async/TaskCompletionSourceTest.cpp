/*
 * Drives tasks from outside through a TaskCompletionSource and checks which outcome their awaiters
 * see, including after a repeated completion, a completion through a copy, or the loss of the
 * source. Small coroutines await the source's task, and completing the source runs them before
 * that call returns, so the checks follow directly with no loop or wait. The fixture's teardown
 * first destroys frames still suspended and then expects a live count of zero, which makes every
 * test a leak check as well.
 */
#include "platform/async/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct TaskCompletionSourceTest : testing::Test {
  void TearDown() override {
    TaskRuntime::DestroyAllSuspended();
    EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
  }
};

Task<std::string> Describe(Task<std::string> task) {
  try {
    co_return "value " + co_await task;
  } catch (const OperationCanceled&) {
    // Has to stand before the std::exception handler: OperationCanceled is a std::exception too,
    // so in the other order a cancellation would come out as "failed ...".
    co_return std::string("canceled");
  } catch (const std::exception& e) {
    co_return "failed " + std::string(e.what());
  }
}

Task<> DropSourceWhenResumed(std::optional<TaskCompletionSource<>>& holder, std::vector<int>& log, int id) {
  co_await holder->Task();
  // Destroys the source while its own SetResult is still on the stack. The second coroutine then
  // finds the optional already empty, where reset does nothing, and still logs its id.
  holder.reset();
  log.push_back(id);
}

TEST_F(TaskCompletionSourceTest, each_outcome_reaches_the_awaiter) {
  TaskCompletionSource<std::string> ok, failed, canceled;
  Task<std::string> a = Describe(ok.Task());
  Task<std::string> b = Describe(failed.Task());
  Task<std::string> c = Describe(canceled.Task());

  EXPECT_TRUE(ok.TrySetResult("done"));
  EXPECT_TRUE(failed.TrySetException(std::make_exception_ptr(std::runtime_error("bad"))));
  EXPECT_TRUE(canceled.TrySetCanceled());

  EXPECT_EQ(a.Result(), "value done");
  EXPECT_EQ(b.Result(), "failed bad");
  EXPECT_EQ(c.Result(), "canceled");
  EXPECT_TRUE(failed.Task().IsFaulted());
  EXPECT_TRUE(canceled.Task().IsCanceled());
}

TEST_F(TaskCompletionSourceTest, only_the_first_completion_counts) {
  TaskCompletionSource<int> source;
  source.SetResult(1);

  // The Set forms throw logic_error on a task that has already ended, while the TrySet forms
  // return false. Neither touches the stored 1.
  EXPECT_THROW(source.SetResult(2), std::logic_error);
  EXPECT_FALSE(source.TrySetResult(3));
  EXPECT_FALSE(source.TrySetCanceled());
  EXPECT_THROW(source.SetException(std::make_exception_ptr(std::runtime_error("x"))), std::logic_error);
  EXPECT_EQ(source.Task().Result(), 1);

  TaskCompletionSource<> plain;
  plain.SetResult();
  EXPECT_THROW(plain.SetResult(), std::logic_error);
  EXPECT_TRUE(plain.Task().IsCompletedSuccessfully());
}

TEST_F(TaskCompletionSourceTest, copies_complete_the_same_task) {
  TaskCompletionSource<int> source;
  TaskCompletionSource<int> copy = source;
  copy.SetResult(4);
  EXPECT_TRUE(source.Task().IsCompleted());
  EXPECT_FALSE(source.TrySetResult(5));
  EXPECT_EQ(source.Task().Result(), 4);
}

TEST_F(TaskCompletionSourceTest, an_awaiter_that_drops_the_last_handle_does_not_stop_the_others) {
  std::vector<int> log;
  std::optional<TaskCompletionSource<>> holder;
  holder.emplace();
  Task<> first = DropSourceWhenResumed(holder, log, 1);
  Task<> second = DropSourceWhenResumed(holder, log, 2);

  holder->SetResult();

  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_TRUE(second.IsCompletedSuccessfully());
}

struct Held {
  // Refers to a flag in the test, which must outlive this object so that it can be read after the
  // destructor has run.
  bool& alive;
  explicit Held(bool& alive) : alive(alive) { alive = true; }
  ~Held() { alive = false; }
};

// Taking `held` by value puts the shared_ptr in the coroutine's frame. The caller keeps no copy,
// so Held dies exactly when that frame is destroyed.
Task<> AwaitHoldingResource(Task<> task, std::shared_ptr<Held> held, bool& resumed) {
  co_await task;
  resumed = true;
}

TEST_F(TaskCompletionSourceTest, a_source_dropped_before_its_end_releases_its_awaiters_and_what_they_hold) {
  bool alive = false;
  bool resumed = false;
  Task<> task;
  Task<> awaiting;
  {
    TaskCompletionSource<> source;
    // With two handles to one state, the cancellation may come only when the second of them goes
    // at the end of the block.
    TaskCompletionSource<> copy = source;
    task = source.Task();
    awaiting = AwaitHoldingResource(task, std::make_shared<Held>(alive), resumed);
  }
  EXPECT_FALSE(alive);
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_TRUE(awaiting.IsCanceled());
  // Checked here, before teardown calls DestroyAllSuspended, to show that dropping the source
  // alone freed the frame.
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
}

TEST_F(TaskCompletionSourceTest, a_source_dropped_after_its_end_leaves_its_task_as_it_ended) {
  Task<std::string> task;
  {
    TaskCompletionSource<std::string> source;
    task = source.Task();
    source.SetResult("done");
  }
  EXPECT_EQ(task.Result(), "done");
}

}  // namespace
