// The game timer: a run's ticks and end, stopping it (with its extra tick), pauses, a second start,
// the reactions to its begin and end, and the digit display.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowSceneTest.h"
#include "flow/score/GameScore.h"
#include "flow/timer/GameTimer.h"
#include "interaction/resetables/IResetable.h"
#include "platform/async/TaskRuntime.h"
#include "platform/reflection/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Game {
namespace {

// Counts the resets asked of it.
class CountingResetable final : public Engine::Component, public Interaction::Resetables::IResetable {
 public:
  int resets = 0;
  void Reset() override { ++resets; }
  // There are no authored fields, so the scene text needs only the type name.
  static void Reflect(Engine::TypeBuilder<CountingResetable>&) {}
};
// Lets the scene text below create the component by its type name.
BRASK_REGISTER_COMPONENT(CountingResetable);

class GameTimerTest : public Testing::FlowSceneTest {
 public:
  GameTimerTest() {
    // Gives the level's components a frame to start before a test begins a run. The tests compare
    // record as a whole, so nothing may be written to it here.
    Step();
    subscriptions += timer.OnTimerBegin.Add([this](float s) { record.push_back("begin " + std::to_string(s)); });
    subscriptions += timer.OnTick.Add([this](float elapsed) { ticks.push_back(elapsed); });
    subscriptions += timer.OnTimerCanceled.Add([this] { record.push_back("canceled"); });
    subscriptions += timer.OnTimerEnd.Add([this] { record.push_back("end"); });
  }

  // The timer with one reaction of each kind, a score, two objects and three digit labels.
  GameTimer& BuildLevel() {
    // Gate starts active and is switched off by the begin, while Alarm starts inactive and is
    // switched on by the end. Each reaction thus leaves a visible change.
    Build(R"({"objects": [
        {"name": "Timer", "components": [{"type": "GameTimer"}]},
        {"name": "Score", "components": [{"type": "GameScore"}]},
        {"name": "Gate"}, {"name": "Alarm", "active": false},
        {"name": "Crate", "components": [{"type": "CountingResetable"}]},
        {"name": "Digit0", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Digit1", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Digit2", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Reactions", "components": [
            {"type": "SetObjectsActiveOnTimerBegins", "gameTimer": {"path": "Timer"}, "setActive": false,
             "objects": [{"path": "Gate"}]},
            {"type": "SetObjectsActiveOnTimerEnds", "gameTimer": {"path": "Timer"}, "objects": [{"path": "Alarm"}]},
            {"type": "ResetGameScoreOnTimerEnds", "gameTimer": {"path": "Timer"}, "gameScore": {"path": "Score"}},
            {"type": "ResetOnTimerEnds", "gameTimer": {"path": "Timer"}, "resetable": {"path": "Crate"}},
            {"type": "DoShowTextNumbersAlongTimer", "gameTimer": {"path": "Timer"},
             "codeLabels": [{"path": "Digit0"}, {"path": "Digit1"}, {"path": "Digit2"}]}]}
    ]})");
    return At<GameTimer>("Timer");
  }

  std::string Digits() {
    std::string shown;
    // The bar after each label keeps blanks visible: three empty labels read as "|||".
    for (const char* name : {"Digit0", "Digit1", "Digit2"}) shown += At<Engine::Text>(name).GetText() + "|";
    return shown;
  }

  // Its initializer builds the scene before the constructor body runs, so the body can already
  // step and subscribe.
  GameTimer& timer = BuildLevel();
  std::vector<std::string> record;
  std::vector<float> ticks;
  // Declared last and so destroyed first, which removes the handlers before the record and ticks
  // they write to.
  Engine::Subscriptions subscriptions;
};

TEST_F(GameTimerTest, a_run_ticks_the_rising_elapsed_time_every_frame_and_ends_after_its_length) {
  auto run = timer.InitTimer(3.0f, {});
  // The begin is raised inside InitTimer, before any frame. std::to_string prints six decimals,
  // hence 3.000000.
  EXPECT_EQ(record, (std::vector<std::string>{"begin 3.000000"}));
  EXPECT_TRUE(timer.TimeRunning());
  EXPECT_FALSE(Find("Gate").ActiveSelf());
  StepSeconds(2.9);
  EXPECT_FALSE(run.IsCompleted());
  // 2.9 s is 174 frames and this adds 12, which carries the run past the 180 it needs.
  StepSeconds(0.2);
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_EQ(record.back(), "end");
  // One frame either way is allowed, as summed float frame times may cross 3.0 a frame early or
  // late.
  EXPECT_NEAR(static_cast<double>(ticks.size()), 180.0, 1.0);
  for (size_t i = 1; i < ticks.size(); ++i) ASSERT_GT(ticks[i], ticks[i - 1]);
  // The frame that passes the length ends the run without a tick. The last tick therefore stays
  // within 3.0 while CurrentTime is already above it.
  EXPECT_LE(ticks.back(), 3.0f);
  EXPECT_GT(timer.CurrentTime(), 3.0f);  // kept until the next run
  EXPECT_TRUE(Find("Alarm").ActiveSelf());
  EXPECT_EQ(At<CountingResetable>("Crate").resets, 1);
}

TEST_F(GameTimerTest, a_timer_destroyed_during_a_run_ticks_no_more_and_its_run_ends_as_canceled) {
  auto run = timer.InitTimer(10.0f, {});
  StepSeconds(0.5);
  Engine::Destroy(timer.gameObject());
  // Counted after the destroy request, so the one extra tick below shows that the object lives
  // through the current frame.
  const size_t ticksBefore = ticks.size();
  Step();  // the destroy takes effect at the end of this frame, after its tick
  StepSeconds(1.0);
  EXPECT_EQ(ticks.size(), ticksBefore + 1);
  EXPECT_TRUE(run.IsCanceled());
  // Destruction raises neither canceled nor end. Only the task tells the caller that the run was
  // cut short.
  EXPECT_EQ(record, (std::vector<std::string>{"begin 10.000000"}));
  // No coroutine of the run is left suspended, although its task is still held here.
  EXPECT_EQ(Engine::TaskRuntime::LiveFrameCount(), 0u);
}

TEST_F(GameTimerTest, a_stopped_run_ticks_once_more_on_the_next_frame_and_then_ends_like_a_finished_one) {
  // A score other than zero, so that the reset at the end of the run can be seen.
  At<GameScore>("Score").AddScore(4);
  auto run = timer.InitTimer(10.0f, {});
  StepSeconds(1.0);
  const size_t ticksBefore = ticks.size();
  // Raises canceled at once but only asks the run to finish. The run wakes on the next frame,
  // ticks and then raises the end.
  timer.StopTimer();
  EXPECT_EQ(record.back(), "canceled");
  EXPECT_FALSE(run.IsCompleted());
  Step();
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_EQ(ticks.size(), ticksBefore + 1);
  // 60 frames for the first second and one more after the stop give 61/60, about 1.0167 s.
  EXPECT_NEAR(ticks.back(), 61.0f / 60.0f, 1e-3f);
  EXPECT_EQ(record, (std::vector<std::string>{"begin 10.000000", "canceled", "end"}));
  EXPECT_EQ(At<GameScore>("Score").Score(), 0);
  EXPECT_EQ(At<CountingResetable>("Crate").resets, 1);
  EXPECT_TRUE(Find("Alarm").ActiveSelf());
  // The end blanks the labels, which would otherwise show the 9 seconds left.
  EXPECT_EQ(Digits(), "|||");

  timer.StopTimer();  // with no run under way only the event is raised
  Step();
  EXPECT_EQ(record.back(), "canceled");
}

TEST_F(GameTimerTest, a_pause_keeps_ticking_an_unchanged_elapsed_time) {
  auto run = timer.InitTimer(1.0f, {});
  StepSeconds(0.5);
  Engine::Time::SetTimeScale(0.0f);
  // One frame at time scale zero, so the value kept below is one ticked during the pause.
  Step();
  const float paused = ticks.back();
  const size_t before = ticks.size();
  StepSeconds(5.0);
  // Five seconds at 60 frames a second give 300 ticks. Listeners have to cope with the same
  // elapsed time arriving again and again.
  EXPECT_EQ(ticks.size(), before + 300);
  EXPECT_EQ(ticks.back(), paused);
  EXPECT_FALSE(run.IsCompleted());
  Engine::Time::SetTimeScale(1.0f);
  // Brings the game time to about 1.1 s without the paused 5 s, enough to end the run of one
  // second.
  StepSeconds(0.6);
  EXPECT_TRUE(run.IsCompleted());
}

TEST_F(GameTimerTest, a_second_start_during_a_run_completes_at_once_and_changes_nothing) {
  auto run = timer.InitTimer(2.0f, {});
  StepSeconds(1.0);
  const float elapsed = timer.CurrentTime();
  // The call returns an already completed task, so awaiting it does not wait for the run under
  // way. The 5 s are ignored and no begin is raised.
  auto second = timer.InitTimer(5.0f, {});
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_EQ(record, (std::vector<std::string>{"begin 2.000000"}));
  EXPECT_EQ(timer.CurrentTime(), elapsed);
  // About 2.1 s in all, past the first run's 2 s but far from the second's 5 s.
  StepSeconds(1.1);
  EXPECT_TRUE(run.IsCompleted());
}

TEST_F(GameTimerTest, a_length_of_zero_ends_on_the_first_frame_with_game_time_without_a_tick) {
  auto run = timer.InitTimer(0.0f, {});
  // The first frame is already past a length of zero, and a frame past the length ends the run
  // without ticking.
  Step();
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_TRUE(ticks.empty());
}

TEST_F(GameTimerTest, a_won_score_goal_stops_the_timer_after_its_delay) {
  // A second Build adds to the scene, so these paths find the Timer and Score made by the fixture.
  Build(R"({"objects": [{"name": "Goal", "components": [
      {"type": "MaxScoreWinCondition", "gameScore": {"path": "Score"}, "maxScore": 1},
      {"type": "CancelGameTimerOnWinCondition", "gameTimer": {"path": "Timer"}, "delaySeconds": 0.5}]}]})");
  Step();
  auto run = timer.InitTimer(10.0f, {});
  At<GameScore>("Score").AddScore(1);
  // The goal is met at once, but the stop waits 0.5 s, or 30 frames. 24 frames are too few and the
  // 12 after them are enough, including the frame the stopped run needs to finish.
  StepSeconds(0.4);
  EXPECT_FALSE(run.IsCompleted());
  StepSeconds(0.2);
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_EQ(record, (std::vector<std::string>{"begin 10.000000", "canceled", "end"}));
}

// A run's length, the elapsed time of one tick and the labels expected after it.
struct DigitsCase {
  float total;
  float elapsed;
  const char* shown;
};
// Lets the test framework print a failing case as "10 less 2.5" rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const DigitsCase& c) { return out << c.total << " less " << c.elapsed; }
class TimerDigitsTest : public GameTimerTest, public testing::WithParamInterface<DigitsCase> {};

TEST_P(TimerDigitsTest, the_digits_show_whole_remaining_seconds_one_per_label) {
  // The events are raised by hand without a run, so the display gets exact values instead of
  // summed frame times.
  timer.OnTimerBegin.Raise(GetParam().total);
  timer.OnTick.Raise(GetParam().elapsed);
  EXPECT_EQ(Digits(), GetParam().shown);
}
// The expected digits fit a count in which both fractions are dropped: 10 - 2 = 8, 10 - 9 = 1 and
// 10 - 0 = 10. Short numbers are padded with zeros on the left, and 1234 shows its first three
// digits, as there are only three labels.
INSTANTIATE_TEST_SUITE_P(Remaining, TimerDigitsTest,
                         testing::Values(DigitsCase{10.0f, 2.5f, "0|0|8|"}, DigitsCase{10.0f, 9.99f, "0|0|1|"},
                                         DigitsCase{10.7f, 0.3f, "0|1|0|"}, DigitsCase{1234.0f, 0.0f, "1|2|3|"}));

}  // namespace
}  // namespace Orvalis::Game
