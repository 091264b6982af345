/*
 * Checks what happens to coroutines that are member functions of a component when the component is
 * destroyed, the runtime shuts down or the coroutine throws. Each test starts a member coroutine
 * that waits, destroys its owner or lets time pass by stepping, and then looks at the side
 * effects. Code after a wait must not run once the owner is destroyed, and the coroutine's frame
 * has to be freed, which LiveFrameCount() and the count of living Waiters confirm.
 */
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/async/FrameScheduler.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TaskRuntime.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

class Waiter final : public Component {
 public:
  // Shared by all tests in the process, so a check for zero holds only if the earlier tests freed
  // their Waiters too.
  static inline int alive = 0;
  Waiter() { ++alive; }
  ~Waiter() override { --alive; }

  // `ran` is a reference kept in the coroutine's frame, so the caller's variable has to live as
  // long as the wait may last.
  Task<> WaitThenMark(TaskCompletionSource<> gate, bool& ran) {
    co_await gate.Task();
    // A resume after destruction would write true here, and the test would see it.
    ran = IsDestroyed();  // the component is destroyed by now, but still valid memory
  }
  Task<> SleepThenRecord(float seconds, std::vector<int>& ended, int id) {
    co_await WaitForSeconds(seconds);
    ended.push_back(id);
  }
  Task<> FailNextFrame() {
    // Waits first, so that the exception is thrown from the frame loop and not inside the call
    // that starts the coroutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Task<> WaitSeconds(float seconds, int& steps) {
    co_await WaitForSeconds(seconds);
    ++steps;
  }
};

class ComponentTaskTest : public SceneTest {};

TEST_F(ComponentTaskTest, a_destroyed_components_wait_never_resumes_and_its_frame_and_object_are_freed) {
  Waiter& waiter = Add<Waiter>();
  TaskCompletionSource<> gate;
  bool ran = false;
  Task<> task = waiter.WaitThenMark(gate, ran);
  // Taken while the component is alive. After the step below the plain reference must not be used,
  // but the Ref can still be asked whether its object exists.
  Ref<Waiter> ref(waiter);
  Destroy(waiter.gameObject());
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Waiter::alive, 0) << "its frame no longer holds it";
  // The frame is gone although `task` is still held, so the handle alone does not keep a frame
  // alive.
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
  EXPECT_TRUE(task.IsCanceled());
  // Ends the awaited task after its waiter has been freed; this must neither resume nor touch the
  // old frame.
  gate.SetResult();
  EXPECT_FALSE(ran);
}

// Each way a member coroutine can wait, ended (or not) after its component is destroyed.
class Sleeper final : public Component {
 public:
  enum class Kind { NextFrame, GameSeconds, RealSeconds, Predicate, Delay, Source };
  int* resumed = nullptr;
  Task<> Wait(Kind kind, TaskCompletionSource<> source) {
    switch (kind) {
      case Kind::NextFrame: co_await NextFrame(); break;
      case Kind::GameSeconds: co_await WaitForSeconds(0.1f); break;
      case Kind::RealSeconds: co_await WaitForSecondsRealtime(0.1f); break;
      case Kind::Predicate: {
        // True from the start, so the wait is over at its first check. Only the owner's
        // destruction keeps the coroutine from going on.
        std::function<bool()> always = [] { return true; };
        co_await WaitUntil(always);
        break;
      }
      case Kind::Delay: co_await DelayMs(100); break;
      case Kind::Source: co_await source.Task(); break;
    }
    ++*resumed;
  }
};

class DestroyedWaitTest : public ComponentTaskTest, public testing::WithParamInterface<Sleeper::Kind> {};

TEST_P(DestroyedWaitTest, a_wait_that_ends_after_its_component_is_destroyed_never_resumes_it) {
  int resumed = 0;
  TaskCompletionSource<> source;
  Sleeper& sleeper = Add<Sleeper>();
  sleeper.resumed = &resumed;
  Task<> task = sleeper.Wait(GetParam(), source);
  DestroyImmediate(sleeper.gameObject());  // the wait may end in this very frame
  // Longer than the 0.1 s and 100 ms waits, so each timed kind would have come due. The source
  // kind is completed by hand on the next line.
  StepSeconds(0.5);
  source.TrySetResult();
  EXPECT_EQ(resumed, 0);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Kinds, DestroyedWaitTest,
                         testing::Values(Sleeper::Kind::NextFrame, Sleeper::Kind::GameSeconds,
                                         Sleeper::Kind::RealSeconds, Sleeper::Kind::Predicate, Sleeper::Kind::Delay,
                                         Sleeper::Kind::Source));

TEST_F(ComponentTaskTest, a_component_that_destroys_itself_inside_its_coroutine_stops_at_its_next_wait) {
  int resumed = 0;
  Sleeper& sleeper = Add<Sleeper>();
  sleeper.resumed = &resumed;
  // Destroys the component alone, not its object. Calling Wait() afterwards is possible only
  // because a destroyed component remains valid memory for the time being.
  DestroyImmediate(sleeper);  // already destroyed when the coroutine starts
  Task<> task = sleeper.Wait(Sleeper::Kind::NextFrame, TaskCompletionSource<>());
  Step(2);
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
}

TEST_F(ComponentTaskTest, shutdown_with_pending_waits_frees_every_frame_and_object) {
  int steps = 0;
  // Neither wait can end by itself here: one lasts 100 s and the other has a source that is never
  // completed. Shutdown has to free the frames without resuming them, so `steps` stays 0.
  Add<Waiter>().WaitSeconds(100.0f, steps).Forget();
  bool never = false;
  Add<Waiter>().WaitThenMark(TaskCompletionSource<>(), never).Forget();
  Step();
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 2u);
  runtime.Shutdown();
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
  EXPECT_EQ(Waiter::alive, 0);
  EXPECT_EQ(steps, 0);
}

TEST_F(ComponentTaskTest, game_time_waits_stand_still_while_the_time_scale_is_zero) {
  int steps = 0;
  Add<Waiter>().WaitSeconds(0.5f, steps).Forget();
  StepSeconds(0.25);
  Time::SetTimeScale(0.0f);
  StepSeconds(10.0);
  EXPECT_EQ(steps, 0);
  Time::SetTimeScale(1.0f);
  // 0.25 s before the pause and 0.3 s after it make 0.55 s of game time, just over the 0.5 s wait.
  // The 10 s at time scale zero count for nothing.
  StepSeconds(0.3);
  EXPECT_EQ(steps, 1);
}

}  // namespace
TEST_F(ComponentTaskTest, a_failure_of_a_components_task_nobody_awaits_is_logged_with_its_names) {
  // One task is simply dropped and the other is let go with Forget(). Both failures must be logged
  // once, each with the name of its own object.
  static_cast<void>(Add<Waiter>().FailNextFrame());
  Add<Waiter>().FailNextFrame().Forget();
  Step();
  EXPECT_EQ(log.Count("Unhandled exception in task of a component on 'Object1': boom"), 1u) << log.Text();
  EXPECT_EQ(log.Count("Unhandled exception in task of a component on 'Object2': boom"), 1u) << log.Text();
}

TEST_F(ComponentTaskTest, destroyed_sleepers_leave_the_time_queue_and_the_others_end_on_time_in_order) {
  std::vector<int> ended;
  std::vector<Waiter*> waiters;
  for (int i = 0; i < 40; ++i) {
    waiters.push_back(&Add<Waiter>());
    // Due times 0.5 s, 0.25 s, 0.5 s, ... made in id order.
    waiters.back()->SleepThenRecord(i % 2 ? 0.25f : 0.5f, ended, i).Forget();
  }
  // Destroys ids 0, 3, 6 up to 39, which takes sleepers out of both groups and from between others
  // that are due at the same time.
  for (int i = 0; i < 40; i += 3) Destroy(waiters[static_cast<size_t>(i)]->gameObject());
  StepSeconds(0.3);
  std::vector<int> quarter;
  // Odd ids sleep 0.25 s, and those divisible by 3 are gone, leaving 1, 5, 7, 11 and so on.
  // Sleepers with equal due times must end in the order they were started.
  for (int i = 1; i < 40; i += 2)
    if (i % 3) quarter.push_back(i);
  EXPECT_EQ(ended, quarter);
  ended.clear();
  // Brings the total to 0.6 s, past the 0.5 s of the even ids. The survivors are 2, 4, 8, 10 and
  // so on.
  StepSeconds(0.3);
  std::vector<int> half;
  for (int i = 0; i < 40; i += 2)
    if (i % 3) half.push_back(i);
  EXPECT_EQ(ended, half);
  EXPECT_EQ(TaskRuntime::LiveFrameCount(), 0u);
}

}  // namespace Engine::Testing
