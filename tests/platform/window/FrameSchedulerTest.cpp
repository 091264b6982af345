/*
 * Runs small coroutines against a frame scheduler whose clock the tests advance by hand, and
 * checks in which frame, pass and order their waits end. The coroutines and the fixture's step
 * write to one log, so the position of an entry tells which pass resumed it. A step moves the
 * clocks, runs the frame waits, logs a marker and then runs the end-of-frame waits. A scheduler
 * must be installed before a wait is made, and after each test it is shut down and no coroutine
 * frame may remain.
 */
#include <functional>
#include "platform/async/FrameScheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Log = std::vector<std::string>;

struct FrameSchedulerTest : testing::Test {
  TimeState time;
  // Declared after time because it is built from it, and so also destroyed before it.
  FrameScheduler scheduler{time};
  Log log;

  FrameSchedulerTest() { FrameScheduler::Install(&scheduler); }
  // Order matters: Shutdown destroys the frames that wait on the scheduler, the next call those
  // suspended elsewhere, and only then can the count be zero. The scheduler is uninstalled last,
  // before the member it points to goes away.
  ~FrameSchedulerTest() override {
    scheduler.Shutdown();
    TaskRuntime::DestroyAllSuspended();
    EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
    FrameScheduler::Install(nullptr);
  }

  // One frame of the loop: clocks advance, then the frame waits, then the end-of-frame waits.
  void Step(float unscaledDelta = 0.25f) {
    // The default step of a quarter second is exact in binary, so sums such as 0.5 and 2.5 can be
    // compared for equality and the frame of each wait is easy to count.
    time.unscaledDeltaTime = unscaledDelta;
    time.deltaTime = unscaledDelta * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += unscaledDelta;
    // Raised before the frame waits run, because a next-frame wait ends only when the count
    // differs from the one it was made in.
    ++time.frameCount;
    scheduler.RunFrameWaits();
    log.push_back("end of frame " + std::to_string(time.frameCount));
    scheduler.RunEndOfFrameWaits();
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
  }

  std::string Now() const { return " at frame " + std::to_string(time.frameCount); }
};

// The name is taken by value so that it lives in the coroutine's frame. A reference to the
// caller's temporary would dangle after the first suspension.
Task<> Seconds(FrameSchedulerTest& t, std::string name, float seconds) {
  co_await WaitForSeconds(seconds);
  t.log.push_back(name + t.Now());
}

Task<> SecondsTwice(FrameSchedulerTest& t, std::string name, float seconds) {
  co_await WaitForSeconds(seconds);
  t.log.push_back(name + t.Now());
  co_await WaitForSeconds(seconds);
  t.log.push_back(name + " again" + t.Now());
}

// Returns the game time at which the delay ended. On a cancel the second line is not reached and
// the task itself ends as canceled.
Task<double> DelayThenReadClock(FrameSchedulerTest& t, int ms, CancellationToken token) {
  co_await DelayMs(ms, token);
  co_return t.time.time;
}

Task<> ZeroWaitsInARow(FrameSchedulerTest& t, int count) {
  for (int i = 0; i < count; ++i) {
    co_await WaitForSeconds(0);
    t.log.push_back("zero wait" + t.Now());
  }
}

// The wait's own result is passed on: true when the token ended it, false when its time ran out.
Task<bool> SecondsReportingCancel(float seconds, CancellationToken token) {
  co_return co_await WaitForSeconds(seconds, token);
}

Task<> Realtime(FrameSchedulerTest& t, float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  t.log.push_back("realtime" + t.Now());
}

Task<> NextFrameThenEndOfFrame(FrameSchedulerTest& t) {
  co_await NextFrame();
  t.log.push_back("next frame" + t.Now());
  co_await WaitForEndOfFrame();
  t.log.push_back("its end of frame" + t.Now());
}

// The flag is held by reference, so the test's variable must outlive the wait and can be changed
// between frames.
Task<> Until(FrameSchedulerTest& t, const bool& flag) {
  // A named local is kept in the coroutine's frame, so it is still there each time the condition
  // is tested after the suspension.
  std::function<bool()> raised = [&flag] { return flag; };
  co_await WaitUntil(raised);
  t.log.push_back("until" + t.Now());
}

Task<> While(FrameSchedulerTest& t, const bool& flag) {
  std::function<bool()> raised = [&flag] { return flag; };
  co_await WaitWhile(raised);
  t.log.push_back("while" + t.Now());
}

Task<> PredicateThrows() {
  std::function<bool()> failing = []() -> bool { throw std::runtime_error("predicate failed"); };
  co_await WaitUntil(failing);
}

Task<> ThrowAfterNextFrame() {
  co_await NextFrame();
  throw std::runtime_error("after resuming");
}

// Steps of 0.25 s reach 0.5 in frame 2. The entry stands before that frame's marker, so the
// coroutine went on inside the frame pass.
TEST_F(FrameSchedulerTest, waits_are_tested_once_per_frame_and_continue_inside_that_pass) {
  Seconds(*this, "half second", 0.5f).Forget();
  Steps(2);
  EXPECT_EQ(log, (Log{"end of frame 1", "half second at frame 2", "end of frame 2"}));
}

// Even a wait of zero length costs one pass. Were new waits tested in the pass that made them, all
// three entries would fall in frame 1.
TEST_F(FrameSchedulerTest, a_wait_made_during_a_pass_is_first_tested_in_the_next_pass) {
  ZeroWaitsInARow(*this, 3).Forget();
  Steps(3);
  EXPECT_EQ(log, (Log{"zero wait at frame 1", "end of frame 1", "zero wait at frame 2", "end of frame 2",
                      "zero wait at frame 3", "end of frame 3"}));
}

// In frame 1 only b is due, and it makes its second wait while a and c are kept. Frame 2 then
// tests a, c and the new wait of b, in that order.
TEST_F(FrameSchedulerTest, waits_resume_in_the_order_they_were_made_kept_ones_before_new_ones) {
  Seconds(*this, "a", 0.5f).Forget();
  SecondsTwice(*this, "b", 0.25f).Forget();  // its second wait is made during frame 1, after a and c
  Seconds(*this, "c", 0.5f).Forget();
  Steps(2);
  EXPECT_EQ(log, (Log{"b at frame 1", "end of frame 1", "a at frame 2", "c at frame 2", "b again at frame 2",
                      "end of frame 2"}));
}

struct LengthCase {
  float seconds;
};
class FrameSchedulerLengthTest : public FrameSchedulerTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(FrameSchedulerLengthTest, a_length_of_zero_or_less_ends_at_the_first_test) {
  Task<> wait = Seconds(*this, "wait", GetParam().seconds);
  Task<> delay = DelayMs(static_cast<int>(GetParam().seconds * 1000), CancellationToken());
  // Both tasks are still open before the first step: a length of zero or less is not completed on
  // the spot but waits for a pass.
  EXPECT_FALSE(wait.IsCompleted());
  EXPECT_FALSE(delay.IsCompleted());
  Step();
  EXPECT_TRUE(wait.IsCompletedSuccessfully());
  EXPECT_TRUE(delay.IsCompletedSuccessfully());
}
INSTANTIATE_TEST_SUITE_P(Lengths, FrameSchedulerLengthTest,
                         testing::Values(LengthCase{0.0f}, LengthCase{-1.0f}, LengthCase{-0.001f}));

// The delay starts at 0.5, so it is due at 2.5. Counted in real time it would already have ended
// during the eight steps at scale 0. The steps add up to 2 + 2 + 8 + 5 + 1 = 18 frames.
TEST_F(FrameSchedulerTest, a_2000_ms_delay_stands_still_at_time_scale_0_and_ends_2_s_of_game_time_after_it_started) {
  Steps(2);  // game time 0.5
  Task<double> delay = DelayThenReadClock(*this, 2000, CancellationToken());
  Steps(2);  // 1.0
  time.timeScale = 0;
  Steps(8);  // 2 s of real time, game time still 1.0
  EXPECT_FALSE(delay.IsCompleted());
  time.timeScale = 1;
  Steps(5);  // 2.25: not yet
  EXPECT_FALSE(delay.IsCompleted());
  Step();  // 2.5
  ASSERT_TRUE(delay.IsCompletedSuccessfully());
  EXPECT_EQ(delay.Result(), 2.5);
  EXPECT_EQ(time.frameCount, 18);
}

TEST_F(FrameSchedulerTest, a_ms_delay_ends_as_canceled_in_the_frame_after_its_token_is_cancelled) {
  CancellationTokenSource source;
  Task<double> delay = DelayThenReadClock(*this, 2000, source.Token());
  Step();
  time.timeScale = 0;  // cancellation does not need time to pass
  source.Cancel();
  // Cancel only marks the token. The waiting task learns of it in the next pass, so nothing
  // resumes inside the call.
  EXPECT_FALSE(delay.IsCompleted());
  Step();
  EXPECT_TRUE(delay.IsCanceled());
}

// One step of 0.25 s is far short of the two 2 s waits, so the cancel is what ends them. Neither
// task counts as canceled: the span delay completes as usual and the other reports true. The third
// wait simply runs out and reports false.
TEST_F(FrameSchedulerTest, a_time_span_delay_completes_normally_on_cancel) {
  CancellationTokenSource source;
  Task<> delay = DelaySpan(2.0, source.Token());
  Task<bool> wait = SecondsReportingCancel(2.0f, source.Token());
  Task<bool> uncancelled = SecondsReportingCancel(0.25f, CancellationToken());
  source.Cancel();
  Step();
  EXPECT_TRUE(delay.IsCompletedSuccessfully());
  EXPECT_TRUE(wait.Result());
  EXPECT_FALSE(uncancelled.Result());
}

TEST_F(FrameSchedulerTest, a_realtime_wait_ignores_the_time_scale) {
  time.timeScale = 0;
  Realtime(*this, 0.5f).Forget();
  // Stays pending through the test, as game time stands still, and is cleared away by the
  // fixture's destructor.
  Seconds(*this, "game time", 0.5f).Forget();
  Steps(2);
  EXPECT_EQ(log, (Log{"end of frame 1", "realtime at frame 2", "end of frame 2"}));
}

// Both delays are due in the fourth step, so that step also decides which counts more, the elapsed
// time or the token.
TEST_F(FrameSchedulerTest, a_realtime_ms_delay_runs_through_time_scale_0_and_ends_as_canceled_on_its_token) {
  time.timeScale = 0;
  Task<> delay = RealtimeDelayMs(1000, CancellationToken());
  CancellationTokenSource source;
  Task<> canceled = RealtimeDelayMs(1000, source.Token());
  Steps(3);  // 0.75 s of real time, no game time
  EXPECT_FALSE(delay.IsCompleted());
  source.Cancel();
  Step();  // 1.0 s: the cancelled one ends as canceled even though its time is up too
  EXPECT_TRUE(delay.IsCompletedSuccessfully());
  EXPECT_TRUE(canceled.IsCanceled());
  EXPECT_EQ(time.time, 0.0);
}

TEST_F(FrameSchedulerTest, NextFrame_waits_for_a_later_frame_and_end_of_frame_waits_for_the_end_pass) {
  NextFrameThenEndOfFrame(*this).Forget();
  // Runs a pass without raising the frame count, which a next-frame wait must not take for a new
  // frame.
  scheduler.RunFrameWaits();  // same frame count: not yet
  EXPECT_TRUE(log.empty());
  Steps(2);
  // The end-of-frame wait is made during the frame pass of frame 1 and still ends in that same
  // frame, since its own pass comes later.
  EXPECT_EQ(log, (Log{"next frame at frame 1", "end of frame 1", "its end of frame at frame 1", "end of frame 2"}));
}

// The while wait finds its condition already false, yet it too ends in the first pass and not when
// it is made. The until wait ends in frame 2, so lowering the flag afterwards has no effect on it.
TEST_F(FrameSchedulerTest, predicate_waits_end_in_the_first_pass_that_sees_the_condition) {
  bool flag = false;
  Until(*this, flag).Forget();
  While(*this, flag).Forget();
  Step();
  flag = true;
  Step();
  flag = false;
  Step();
  EXPECT_EQ(log, (Log{"while at frame 1", "end of frame 1", "until at frame 2", "end of frame 2", "end of frame 3"}));
}

// Covers an exception from the condition, thrown while the wait is tested, and one from the
// coroutine's body after it resumes. Each faults only its own task, and the wait made third still
// ends in the same pass.
TEST_F(FrameSchedulerTest, failures_stay_in_their_tasks_and_the_pass_goes_on) {
  Task<> predicate = PredicateThrows();
  Task<> body = ThrowAfterNextFrame();
  Seconds(*this, "later wait", 0).Forget();
  Step();
  EXPECT_TRUE(predicate.IsFaulted());
  EXPECT_TRUE(body.IsFaulted());
  EXPECT_EQ(log, (Log{"later wait at frame 1", "end of frame 1"}));
}

Task<> EndOfFrame(FrameSchedulerTest& t) {
  co_await WaitForEndOfFrame();
  t.log.push_back("end of frame wait" + t.Now());
}

Task<> AwaitAndLog(FrameSchedulerTest& t, Task<> inner) {
  co_await inner;
  t.log.push_back("outer resumed");
}

TEST_F(FrameSchedulerTest, Shutdown_destroys_every_waiting_frame_and_those_awaiting_them) {
  bool flag = false;
  Task<> seconds = Seconds(*this, "seconds", 1);
  Task<> until = Until(*this, flag);
  Task<> frames = NextFrameThenEndOfFrame(*this);
  Task<> end = EndOfFrame(*this);
  // This one waits on another task and not on the scheduler, so it has to be reached through the
  // task it awaits.
  Task<> outer = AwaitAndLog(*this, seconds);
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 5u);

  scheduler.Shutdown();

  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
  EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
  for (const Task<>* task : {&seconds, &until, &frames, &end, &outer}) EXPECT_TRUE(task->IsCanceled());
  flag = true;
  // Eight steps are 2 s, past the 1 s wait, and the flag is now raised, so each destroyed wait
  // would have been due. The eight entries are the markers of the steps alone.
  Steps(8);
  EXPECT_EQ(log.size(), 8u) << "a destroyed frame was resumed";
}

TEST_F(FrameSchedulerTest, making_a_wait_without_a_scheduler_is_a_logic_error) {
  FrameScheduler::Install(nullptr);
  EXPECT_THROW(FrameScheduler::Current(), std::logic_error);
  EXPECT_THROW(WaitForSeconds(1), std::logic_error);
}

// Different kinds of wait share one order: the timed, next-frame and realtime waits and the one of
// zero length end as they were made, not grouped by kind. Only the end-of-frame wait comes after
// the marker.
TEST_F(FrameSchedulerTest, timed_and_tested_waits_end_together_in_the_order_they_were_made) {
  Seconds(*this, "a", 0.25f).Forget();
  NextFrameThenEndOfFrame(*this).Forget();
  Realtime(*this, 0.25f).Forget();
  Seconds(*this, "b", 0.0f).Forget();
  Step();
  EXPECT_EQ(log, (Log{"a at frame 1", "next frame at frame 1", "realtime at frame 1", "b at frame 1", "end of frame 1",
                      "its end of frame at frame 1"}));
}

Task<> CancelWhenResumed(FrameSchedulerTest& t, CancellationTokenSource& source) {
  co_await NextFrame();
  t.log.push_back("cancels" + t.Now());
  source.Cancel();
}

Task<> DelayLogged(FrameSchedulerTest& t, std::string name, CancellationToken token) {
  // Ten seconds is far longer than the two steps of the test, so only the token can end this wait.
  const bool canceled = co_await WaitForSeconds(10, token);
  t.log.push_back(name + (canceled ? " canceled" : " ended") + t.Now());
}

// The cancel happens in frame 1 between the two delays. The pass has already tested the first,
// which must wait for frame 2, and has yet to test the last, which ends at once.
TEST_F(FrameSchedulerTest, a_wait_cancelled_during_a_pass_ends_in_it_only_if_the_pass_has_yet_to_reach_it) {
  CancellationTokenSource source;
  DelayLogged(*this, "before", source.Token()).Forget();
  CancelWhenResumed(*this, source).Forget();
  DelayLogged(*this, "after", source.Token()).Forget();
  Steps(2);
  EXPECT_EQ(log, (Log{"cancels at frame 1", "after canceled at frame 1", "end of frame 1", "before canceled at frame 2",
                      "end of frame 2"}));
}

}  // namespace
