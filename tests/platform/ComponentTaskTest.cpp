/*
 * Checks how coroutine members of a component behave around the component's end and the game
 * clock. A suspended coroutine keeps its destroyed component in memory, and shutdown frees those
 * still waiting. Waiter counts its living instances in a static shared by the tests, so one that
 * outlived its test would upset the next count.
 */
#include "platform/async/FrameScheduler.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TaskRuntime.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

class Waiter final : public Component {
 public:
  static inline int alive = 0;
  Waiter() { ++alive; }
  ~Waiter() override { --alive; }

  // The gate is held by value, but ran is a reference, so the caller's bool must outlive the
  // coroutine.
  Task<> WaitThenMark(TaskCompletionSource<> gate, bool& ran) {
    co_await gate.Task();
    ran = IsDestroyed();  // the component is destroyed by now, but still valid memory
  }
  Task<> WaitSeconds(float seconds, int& steps) {
    co_await WaitForSeconds(seconds);
    ++steps;
  }
};

class ComponentTaskTest : public SceneTest {};

TEST_F(ComponentTaskTest, a_coroutine_member_keeps_its_destroyed_component_alive_until_it_ends) {
  Waiter& waiter = Add<Waiter>();
  TaskCompletionSource<> gate;
  bool ranOnDestroyed = false;
  Task<> task = waiter.WaitThenMark(gate, ranOnDestroyed);
  Ref<Waiter> ref(waiter);
  Destroy(waiter.gameObject());
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Waiter::alive, 1);  // held by the suspended coroutine
  // Resumes the coroutine inside this call; its end releases the last hold on the component.
  gate.SetResult();
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_TRUE(ranOnDestroyed);
  EXPECT_EQ(Waiter::alive, 0);
}

TEST_F(ComponentTaskTest, shutdown_with_pending_waits_frees_every_frame_and_object) {
  int steps = 0;
  Add<Waiter>().WaitSeconds(100.0f, steps).Forget();
  bool never = false;
  // Nobody keeps this gate, so nothing will ever complete the wait.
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
  // 0.25 + 0.3 s passes the 0.5 s wait; the ten seconds at scale zero add nothing.
  StepSeconds(0.3);
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace Engine::Testing
