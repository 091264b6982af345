/*
 * Starts delays and a yield on a time adapter, steps the scene frame by frame and checks on which
 * frame each one ends and whether it ends as cancelled. The millisecond and the TimeSpan forms
 * treat a cancelled token differently, so both also run inside small coroutines that tell whether
 * the code after the wait was reached. The time scale and the clock are shared engine state: the
 * fixture sets the scale back after each test, and the clock is moved before the delay under test
 * begins.
 */
#include <functional>
#include <ostream>
#include <string>

#include "core/utils/TimeAdapter.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/Time.h"
#include "platform/reflection/TypeRegistry.h"
#include "support/SceneTest.h"

namespace Orvalis::Utils {
namespace {

using Engine::CancellationToken;
using Engine::CancellationTokenSource;
using Engine::Task;

Task<> MillisecondsThenMark(ITimeAdapter& adapter, int ms, CancellationToken token, bool* continued) {
  // A delay that ends as cancelled also ends this coroutine at the co_await, so *continued stays
  // false. The flag is written through a pointer and has to outlive the task.
  Task<> delay = adapter.Delay(ms, token);
  co_await delay;
  *continued = true;
}

Task<> SpanThenMark(ITimeAdapter& adapter, TimeSpan span, CancellationToken token, bool* continued) {
  Task<> delay = adapter.Delay(span, token);
  co_await delay;
  *continued = true;
}

class TimeAdapterTest : public Engine::Testing::SceneTest {
 public:
  TimeAdapter& adapter = Add<TimeAdapter>();
  const double frame = runtime.Options().frameDelta;

  void TearDown() override {
    // The scale is static engine state: a 0 left behind by one test would hold game time still in
    // the next.
    Engine::Time::SetTimeScale(1.0f);
    SceneTest::TearDown();
  }
};

TEST_F(TimeAdapterTest, a_2000_ms_delay_across_a_10_second_pause_ends_2_seconds_of_game_time_after_it_began) {
  const double gameStart = Engine::Time::GameTime();
  const double realStart = Engine::Time::UnscaledTime();
  Task<> delay = adapter.Delay(2000);
  StepSeconds(0.5);
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(10.0);
  EXPECT_FALSE(delay.IsCompleted());
  Engine::Time::SetTimeScale(1.0f);
  ASSERT_TRUE(StepUntil([&] { return delay.IsCompleted(); }));
  const double game = Engine::Time::GameTime() - gameStart;
  // The delay ends on a frame, so it may run over by less than one frame; the 1e-6 absorbs the
  // rounding of summed frame times.
  EXPECT_GE(game, 2.0 - 1e-6);
  EXPECT_LT(game, 2.0 + frame);
  // 0.5 s before the pause, 10 s inside it and 1.5 s after it make 12 s of real time.
  EXPECT_NEAR(Engine::Time::UnscaledTime() - realStart, 12.0, 2 * frame);
}

TEST_F(TimeAdapterTest, a_cancelled_token_ends_the_millisecond_form_as_cancelled_and_lets_the_span_form_go_on) {
  CancellationTokenSource cts;
  bool afterMilliseconds = false;
  bool afterSpan = false;
  Task<> milliseconds = MillisecondsThenMark(adapter, 5000, cts.Token(), &afterMilliseconds);
  Task<> span = SpanThenMark(adapter, TimeSpan(5.0), cts.Token(), &afterSpan);
  Step(3);
  Engine::Time::SetTimeScale(0.0f);  // a cancellation ends the wait even while time stands still
  cts.Cancel();
  EXPECT_FALSE(milliseconds.IsCompleted());  // at the next test, not inside Cancel
  Step();
  EXPECT_TRUE(milliseconds.IsCanceled());
  EXPECT_FALSE(afterMilliseconds);
  // Far less than 5 s of game time has passed, so the token did end this wait too, but as a
  // success, and the coroutine runs on past it.
  EXPECT_TRUE(span.IsCompletedSuccessfully());
  EXPECT_TRUE(afterSpan);
}

struct ShortDelayCase {
  std::string name;
  std::function<Task<>(ITimeAdapter&, CancellationToken)> start;
  bool cancelled;        // the token is cancelled before the delay starts
  bool endsAsCancelled;
};

void PrintTo(const ShortDelayCase& c, std::ostream* os) { *os << c.name; }

class ShortDelayTest : public TimeAdapterTest, public testing::WithParamInterface<ShortDelayCase> {};

TEST_P(ShortDelayTest, ends_at_the_first_test_of_the_wait) {
  const ShortDelayCase& c = GetParam();
  CancellationTokenSource cts;
  if (c.cancelled) cts.Cancel();
  Task<> delay = c.start(adapter, cts.Token());
  // Even a zero, negative or already cancelled delay comes back unfinished; the single Step below
  // is what ends it.
  EXPECT_FALSE(delay.IsCompleted());
  Step();
  EXPECT_TRUE(delay.IsCompleted());
  EXPECT_EQ(delay.IsCanceled(), c.endsAsCancelled);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ShortDelayTest,
    testing::Values(
        ShortDelayCase{"zero_ms", [](ITimeAdapter& a, CancellationToken) { return a.Delay(0); }, false, false},
        ShortDelayCase{"negative_ms", [](ITimeAdapter& a, CancellationToken) { return a.Delay(-5); }, false, false},
        ShortDelayCase{"negative_span", [](ITimeAdapter& a, CancellationToken) { return a.Delay(TimeSpan(-1.0)); },
                       false, false},
        ShortDelayCase{"zero_ms_with_a_cancelled_token",
                       [](ITimeAdapter& a, CancellationToken t) { return a.Delay(0, t); }, true, true},
        ShortDelayCase{"negative_span_with_a_cancelled_token",
                       [](ITimeAdapter& a, CancellationToken t) { return a.Delay(TimeSpan(-1.0), t); }, true, false},
        ShortDelayCase{"yield", [](ITimeAdapter& a, CancellationToken) { return a.Yield(); }, false, false}),
    [](const testing::TestParamInfo<ShortDelayCase>& info) { return info.param.name; });

TEST_F(TimeAdapterTest, a_delay_keeps_its_length_late_in_a_long_session) {
  // Near 10^7 s a float clock steps by whole seconds: its start would round 0.75 s away.
  Engine::TimeState& clock = runtime.Clock();
  clock.time = 1.0e7 + 0.75;
  // Both clocks jump together, so fixed time does not lag ten million seconds behind game time.
  clock.fixedTime = clock.time;
  const double start = clock.time;
  Task<> delay = adapter.Delay(500);
  ASSERT_TRUE(StepUntil([&] { return delay.IsCompleted(); }));
  EXPECT_NEAR(clock.time - start, 0.5, frame);
}

TEST_F(TimeAdapterTest, the_time_adapter_is_registered_for_level_data) {
  const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find("TimeAdapter");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(dynamic_cast<TimeAdapter*>(info->createComponent().get()), nullptr);
}

}  // namespace
}  // namespace Orvalis::Utils
