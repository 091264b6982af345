/*
 * Pins down how coroutines returning Task behave: eager start, synchronous resumption, stored
 * failures and cancellation, lifetime of frames and of the objects they use, and the logging of
 * unobserved errors. Most tests start a helper coroutine on the task of a TaskCompletionSource
 * called gate, let it suspend, then complete the gate and compare a log or the task's state.
 * Awaiters run inside the completing call, so the order of log entries is exact. Teardown destroys
 * leftover suspended frames before expecting a live count of zero.
 */
#include "platform/async/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Debug.h"

using namespace Engine;

namespace {

using Log = std::vector<std::string>;

struct TaskTest : testing::Test {
  void TearDown() override {
    TaskRuntime::DestroyAllSuspended();
    EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
  }
};

// `name` and `gate` are taken by value because the frame still needs them after the caller's
// temporaries are gone. `log` is only a reference, so the test's log must outlive the frame.
Task<> LogAround(Log& log, std::string name, Task<> gate) {
  log.push_back(name + " starts");
  co_await gate;
  log.push_back(name + " resumes");
}

Task<int> AddOneAfter(Log& log, std::string name, Task<int> awaited) {
  const int value = co_await awaited;
  log.push_back(name + " got " + std::to_string(value));
  co_return value + 1;
}

Task<int> FailAfter(Task<> gate, std::string message) {
  co_await gate;
  throw std::runtime_error(message);
}

Task<int> FailAtOnce() {
  throw std::runtime_error("at once");
  // Unreachable, but the co_return is what makes this function a coroutine. Without it the throw
  // would leave the call itself instead of being stored in the task.
  co_return 0;
}

Task<> CancelAfter(Task<> gate) {
  co_await gate;
  throw OperationCanceled();
}

template <class T>
Task<std::string> WhatItThrows(Task<T> task) {
  try {
    co_await task;
  } catch (const std::exception& e) {
    // Cancellation lands here as well, since OperationCanceled is a std::exception, and gives its
    // own message rather than "nothing".
    co_return std::string(e.what());
  }
  co_return std::string("nothing");
}

Task<long> SumOfFinishedTasks(int count) {
  // For 200000 rounds the sum is 19,999,900,000, too large for a 32-bit int.
  long sum = 0;
  for (int i = 0; i < count; ++i) sum += co_await Task<int>::FromResult(i);
  co_return sum;
}

Task<int> Immediate(int value) { co_return value; }

Task<long> SumOfImmediateCoroutines(int count) {
  long sum = 0;
  // Unlike the ready-made tasks of SumOfFinishedTasks, each round here runs a whole coroutine to
  // its end before the await looks at it.
  for (int i = 0; i < count; ++i) sum += co_await Immediate(i);
  co_return sum;
}

struct LogOnDestroy {
  Log& log;
  std::string text;
  // Runs when the local is destroyed, whether its coroutine ended normally or its suspended frame
  // was destroyed, so the log shows that a frame's locals are cleaned up in both cases.
  ~LogOnDestroy() { log.push_back(text); }
};

Task<> AwaitHolding(Log& log, Task<> awaited) {
  LogOnDestroy local{log, "awaiting frame destroyed"};
  co_await awaited;
  log.push_back("awaiting frame resumed");
}

// Reports its lifetime through a flag owned by the test. Run holds no visible pointer to the
// object, yet the tests expect a Worker owned by a shared_ptr to live until Run's frame ends.
struct Worker : std::enable_shared_from_this<Worker> {
  explicit Worker(bool& alive) : alive(alive) { alive = true; }
  ~Worker() { alive = false; }

  Task<> Run(Task<> gate) {
    co_await gate;
    // Reads and writes members after the suspension, so the object must still exist when the gate
    // opens.
    aliveAfterGate = alive;
  }

  bool& alive;
  bool aliveAfterGate = false;
};

TEST_F(TaskTest, starts_eagerly_and_runs_to_its_first_suspension) {
  Log log;
  TaskCompletionSource<> gate;
  log.push_back("call");
  Task<> task = LogAround(log, "task", gate.Task());
  log.push_back("returned");
  EXPECT_FALSE(task.IsCompleted());

  gate.SetResult();
  log.push_back("set");

  // "task starts" precedes "returned" because the body runs inside the call up to its first await.
  // "task resumes" precedes "set" because SetResult runs the rest before it returns.
  EXPECT_EQ(log, (Log{"call", "task starts", "returned", "task resumes", "set"}));
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TaskTest, a_coroutine_that_never_suspends_has_completed_when_the_call_returns) {
  Task<int> task = Immediate(7);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), 7);
  // The finished coroutine's frame is gone although `task` is still held.
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
}

TEST_F(TaskTest, completion_resumes_awaiters_synchronously_in_await_order_and_chains_inside_the_call) {
  Log log;
  TaskCompletionSource<int> source;
  Task<int> first = AddOneAfter(log, "first", source.Task());
  Task<int> chained = AddOneAfter(log, "chained", first);  // resumes inside first's completion
  Task<int> second = AddOneAfter(log, "second", source.Task());

  log.push_back("set");
  source.SetResult(1);
  log.push_back("returned");

  // Resumption goes depth first. The source's 1 makes first return 2, chained receives that 2 and
  // returns 3, and only then does second, the source's next awaiter, get its 1.
  EXPECT_EQ(log, (Log{"set", "first got 1", "chained got 2", "second got 1", "returned"}));
  EXPECT_EQ(chained.Result(), 3);
  EXPECT_EQ(second.Result(), 2);
}

TEST_F(TaskTest, an_exception_reaches_every_awaiter_and_Result) {
  TaskCompletionSource<> gate;
  Task<int> failing = FailAfter(gate.Task(), "boom");
  Task<std::string> one = WhatItThrows(failing);
  Task<std::string> two = WhatItThrows(failing);
  gate.SetResult();

  EXPECT_EQ(one.Result(), "boom");
  EXPECT_EQ(two.Result(), "boom");
  EXPECT_TRUE(failing.IsFaulted());
  EXPECT_FALSE(failing.IsCanceled());
  EXPECT_NE(failing.Exception(), nullptr);
  // Two awaiters have already received this exception. Reading it does not use it up, and its
  // original type is kept.
  EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(TaskTest, an_exception_before_the_first_suspension_is_stored_not_thrown_by_the_call) {
  Task<int> task = FailAtOnce();
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_EQ(WhatItThrows(task).Result(), "at once");
}

TEST_F(TaskTest, ending_with_OperationCanceled_is_canceled_not_faulted) {
  TaskCompletionSource<> gate;
  Task<> task = CancelAfter(gate.Task());
  gate.SetResult();
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.IsCompletedSuccessfully());
  EXPECT_THROW(task.Result(), OperationCanceled);
}

TEST_F(TaskTest, ready_made_tasks_report_their_state) {
  struct Case {
    const char* name;
    Task<> task;
    bool succeeded, faulted, canceled;
  };
  // Exactly one of the three flags is true in each row. The FromResult row also goes through the
  // conversion from Task<int> to Task<>.
  const Case cases[] = {
      {"CompletedTask", Task<>::CompletedTask(), true, false, false},
      {"default", Task<>(), true, false, false},
      {"FromResult", Task<>(Task<int>::FromResult(3)), true, false, false},
      {"FromException", Task<>::FromException(std::make_exception_ptr(std::runtime_error("x"))), false,
       true, false},
      {"FromCanceled", Task<>::FromCanceled(), false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.task.IsCompleted());
    EXPECT_EQ(c.task.IsCompletedSuccessfully(), c.succeeded);
    EXPECT_EQ(c.task.IsFaulted(), c.faulted);
    EXPECT_EQ(c.task.IsCanceled(), c.canceled);
  }
  EXPECT_EQ(Task<int>::FromResult(3).Result(), 3);
  // A default-constructed task is a finished one, not an empty handle, so its Result can be read
  // and is 0.
  EXPECT_EQ(Task<int>().Result(), 0);
}

TEST_F(TaskTest, Result_of_a_running_task_is_a_logic_error) {
  TaskCompletionSource<int> source;
  // Result does not wait. On a task that has not ended it throws at once.
  EXPECT_THROW(source.Task().Result(), std::logic_error);
}

TEST_F(TaskTest, awaiting_finished_tasks_in_a_long_loop_does_not_grow_the_stack) {
  // Each await resuming through the stack would overflow it long before these counts.
  EXPECT_EQ(SumOfFinishedTasks(200000).Result(), 199999L * 200000L / 2);
  EXPECT_EQ(SumOfImmediateCoroutines(200000).Result(), 199999L * 200000L / 2);
}

TEST_F(TaskTest, a_dropped_task_keeps_running_to_its_end) {
  Log log;
  TaskCompletionSource<> gate;
  static_cast<void>(LogAround(log, "dropped", gate.Task()));
  // No Task handle is left, yet one frame is alive: the suspended coroutine does not depend on its
  // handle and is gone after it runs to its end.
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 1u);
  gate.SetResult();
  EXPECT_EQ(log, (Log{"dropped starts", "dropped resumes"}));
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
}

TEST_F(TaskTest, Forget_logs_a_later_failure_once) {
  LogCapture capture;
  TaskCompletionSource<> gate;
  Task<int> task = FailAfter(gate.Task(), "late boom");
  task.Forget();
  // A second Forget must not lead to a second report. `task` is also still held when the line is
  // checked, so the line comes from Forget and not from the last handle going away.
  task.Forget();
  EXPECT_TRUE(capture.Lines().empty());

  gate.SetResult();

  ASSERT_EQ(capture.Lines().size(), 1u) << capture.Text();
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(capture.Lines()[0].text, "Unhandled exception in task: late boom");
}

TEST_F(TaskTest, Forget_logs_a_failure_that_already_happened_at_once) {
  LogCapture capture;
  FailAtOnce().Forget();
  ASSERT_EQ(capture.Lines().size(), 1u) << capture.Text();
  EXPECT_EQ(capture.Lines()[0].text, "Unhandled exception in task: at once");
}

TEST_F(TaskTest, Forget_is_silent_for_success_and_cancellation) {
  LogCapture capture;
  Log log;
  TaskCompletionSource<> gate;
  TaskCompletionSource<> never;
  CancelAfter(gate.Task()).Forget();
  LogAround(log, "succeeds", gate.Task()).Forget();
  LogAround(log, "abandoned", never.Task()).Forget();
  Task<>::FromCanceled().Forget();

  gate.SetResult();
  // Ends the "abandoned" task, which would otherwise never finish. This has to happen before the
  // check, so that a line caused by its cancellation would be caught.
  TaskRuntime::DestroyAllSuspended();

  EXPECT_TRUE(capture.Lines().empty()) << capture.Text();
}

TEST_F(TaskTest, a_member_coroutine_keeps_its_object_alive_until_it_ends) {
  bool alive = false;
  TaskCompletionSource<> gate;
  auto worker = std::make_shared<Worker>(alive);
  Task<> run = worker->Run(gate.Task());

  worker.reset();
  // The test's own shared_ptr is gone, so only the suspended Run can be keeping the Worker alive.
  EXPECT_TRUE(alive);

  gate.SetResult();
  EXPECT_TRUE(run.IsCompletedSuccessfully());
  // `run` still exists here: the hold on the object ends with the coroutine, not with the Task
  // handle.
  EXPECT_FALSE(alive);
}

TEST_F(TaskTest, a_kept_object_dies_when_its_suspended_coroutine_is_destroyed) {
  bool alive = false;
  TaskCompletionSource<> never;
  auto worker = std::make_shared<Worker>(alive);
  Task<> run = worker->Run(never.Task());
  worker.reset();
  EXPECT_TRUE(alive);

  TaskRuntime::DestroyAllSuspended();
  EXPECT_FALSE(alive);
  EXPECT_TRUE(run.IsCanceled());
}

TEST_F(TaskTest, an_object_not_owned_by_a_shared_ptr_is_not_kept) {
  bool alive = false;
  TaskCompletionSource<> gate;
  Task<> run;
  {
    Worker worker(alive);
    run = worker.Run(gate.Task());
    // Opened inside the block on purpose. Nothing keeps a stack object alive, and Run writes to
    // its members after the gate, so a later SetResult would reach a destroyed Worker.
    gate.SetResult();
    EXPECT_TRUE(worker.aliveAfterGate);
  }
  EXPECT_FALSE(alive);
  EXPECT_TRUE(run.IsCompletedSuccessfully());
}

TEST_F(TaskTest, destroyed_suspended_frames_cancel_their_tasks_and_are_never_resumed) {
  Log log;
  TaskCompletionSource<> never;
  Task<> inner = LogAround(log, "inner", never.Task());
  Task<> outer = AwaitHolding(log, inner);
  // inner waits for never and outer waits for inner, so both frames are suspended.
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 2u);

  // Destroying inner's frame cancels the very task that outer awaits. outer must still be
  // destroyed rather than resumed by that cancellation, which is why "awaiting frame resumed" is
  // absent from the log below.
  TaskRuntime::DestroyAllSuspended();
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
  EXPECT_TRUE(inner.IsCanceled());
  EXPECT_TRUE(outer.IsCanceled());

  never.SetResult();  // nobody is left to resume
  EXPECT_EQ(log, (Log{"inner starts", "awaiting frame destroyed"}));
  EXPECT_EQ(WhatItThrows(inner).Result(), "The operation was canceled.");
}

TEST_F(TaskTest, a_typed_task_seen_as_Task_void_shares_its_state) {
  TaskCompletionSource<int> source;
  Task<> untyped = source.Task();
  EXPECT_FALSE(untyped.IsCompleted());
  source.SetResult(5);
  EXPECT_TRUE(untyped.IsCompletedSuccessfully());
}

TEST_F(TaskTest, a_failure_nobody_observes_is_logged_when_its_last_handle_goes) {
  LogCapture capture;
  TaskCompletionSource<> gate;
  Task<int> kept = FailAfter(gate.Task(), "kept");
  static_cast<void>(FailAfter(gate.Task(), "dropped"));
  gate.SetResult();
  // Both tasks have failed by now, but only the one without a handle is reported. The failure of
  // `kept` could still be observed, so it stays silent.
  ASSERT_EQ(capture.Lines().size(), 1u) << capture.Text();
  EXPECT_EQ(capture.Lines()[0].text, "Unhandled exception in task: dropped");
  // Assigning a default task releases the last handle to the failed one, and its report is due at
  // that moment.
  kept = {};
  ASSERT_EQ(capture.Lines().size(), 2u) << capture.Text();
  EXPECT_EQ(capture.Lines()[1].text, "Unhandled exception in task: kept");
}

TEST_F(TaskTest, a_failure_that_is_awaited_or_read_is_not_logged) {
  LogCapture capture;
  {
    TaskCompletionSource<> gate;
    Task<int> read = FailAfter(gate.Task(), "read");
    Task<int> checked = FailAfter(gate.Task(), "checked");
    Task<std::string> awaiting = WhatItThrows(FailAfter(gate.Task(), "awaited"));
    gate.SetResult();
    EXPECT_THROW(read.Result(), std::runtime_error);
    // Merely asking IsFaulted counts as observing the failure, just as Result and co_await do.
    EXPECT_TRUE(checked.IsFaulted());
    EXPECT_EQ(awaiting.Result(), "awaited");
  }
  // Checked after the block so that every handle is gone. While one was held, an unobserved
  // failure would not have been logged yet.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Text();
}

}  // namespace
