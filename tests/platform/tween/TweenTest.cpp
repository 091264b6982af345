/*
 * Checks the life of a tween: when it reads its start, how delay, loops, time scale and pause
 * shape its time, which callbacks fire in which order, and how it ends. Most tests tween the
 * fixture's value through a getter and a setter and move time with Advance; those that need the
 * game clock or object destruction use Step. Record writes the callbacks into calls, so that order
 * can be compared as a list. A tween is auto-killed on completion unless told otherwise, and the
 * shared pointer a test holds then outlives its activity.
 */
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/math/Color.h"
#include "platform/core/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

class TweenTest : public SceneTest {
 public:
  TweenSystem tweens{runtime};
  float value = 0.0f;
  std::vector<std::string> calls;

  // The lambdas reach the fixture through this, so a test can change value behind the tween's back
  // and see when it is read.
  std::shared_ptr<Tweener<float>> ToValue(float end, float duration) {
    return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  // Records every callback of the tween into `calls`.
  void Record(Tween& tween) {
    tween.OnStart.AddForever([this] { calls.push_back("start"); });
    tween.OnStepComplete.AddForever([this] { calls.push_back("step"); });
    tween.OnComplete.AddForever([this] { calls.push_back("complete"); });
    tween.OnKill.AddForever([this] { calls.push_back("kill"); });
  }
  // One pass with an exact delta, on both clocks.
  void Advance(float seconds) { tweens.Update(seconds, seconds); }
};

TEST_F(TweenTest, a_tween_reads_its_start_when_it_starts_and_eases_to_its_end) {
  value = 2.0f;
  auto tween = ToValue(10.0f, 1.0f);
  tween->SetEase(Ease::Linear);
  value = 4.0f;  // read at the first update, not when made
  // A quarter of the way from 4 to 10 is 5.5; a start read on creation would give 4 instead.
  Advance(0.25f);
  EXPECT_FLOAT_EQ(value, 5.5f);
  EXPECT_FLOAT_EQ(tween->StartValue(), 4.0f);
  Advance(0.75f);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_TRUE(tween->IsComplete());
  EXPECT_FALSE(tween->IsActive());  // auto-killed

  value = 0.0f;
  // The returned pointer is dropped on purpose: the system alone keeps a running tween alive.
  // OutQuad at 0.5 is 1 - 0.5^2 = 0.75.
  ToValue(1.0f, 1.0f);  // the default ease is OutQuad
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, the_frame_loop_advances_scaled_tweens_by_game_time_and_unscaled_ones_by_real_time) {
  float scaled = 0.0f;
  float unscaled = 0.0f;
  Tween::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on real time, so it keeps moving while the game's time scale
  // is 0.
  Tween::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
      ->SetEase(Ease::Linear)
      .SetUpdate(true);
  Step(30);  // made before the frame: moves in it
  EXPECT_NEAR(scaled, 0.5f, 1e-4f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  Time::SetTimeScale(0.0f);
  Step(15);
  EXPECT_NEAR(scaled, 0.5f, 1e-4f);
  EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
  // The scale is global, so it is put back for whatever runs next.
  Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, the_time_scale_of_a_tween_can_change_while_it_runs) {
  auto tween = ToValue(1.0f, 1.0f);
  tween->SetEase(Ease::Linear);
  Advance(0.25f);
  // A new scale applies only to time still to come: 0.25 + 0.25 * 2 = 0.75. A scale of 0 then
  // freezes the tween without pausing or ending it.
  tween->SetTimeScale(2.0f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(value, 0.75f);
  tween->SetTimeScale(0.0f);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(value, 0.75f);
  EXPECT_FLOAT_EQ(tween->TimeScale(), 0.0f);
}

TEST_F(TweenTest, a_delay_holds_the_start_and_its_leftover_time_carries_into_the_tween) {
  auto tween = ToValue(1.0f, 1.0f);
  tween->SetEase(Ease::Linear).SetDelay(0.5f);
  Record(*tween);
  Advance(0.25f);
  value = 0.5f;  // still waiting: the start is read later
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(tween->IsPlaying());
  // 0.75 s have passed against a delay of 0.5 s, so 0.25 s are left for the tween: 0.5 + 0.25 * (1
  // - 0.5) = 0.625. Elapsed leaves the delay out.
  Advance(0.5f);
  EXPECT_EQ(calls, std::vector<std::string>{"start"});
  EXPECT_FLOAT_EQ(value, 0.625f);  // 0.25 s into 0.5 -> 1
  EXPECT_FLOAT_EQ(tween->Elapsed(), 0.25f);
}

struct LoopCase {
  LoopType type;
  int loops;
  float valueAt1_25;
  float endValue;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
  // Indexed by the enum's number, so the names must stay in the order of LoopType.
  const char* names[] = {"Restart", "Yoyo", "Incremental"};
  *os << names[static_cast<int>(c.type)] << " x" << c.loops;
}

class TweenLoopTest : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, loops_play_their_kind_and_end_on_its_end_value) {
  const LoopCase& c = GetParam();
  auto tween = ToValue(1.0f, 1.0f);
  tween->SetEase(Ease::Linear).SetLoops(c.loops, c.type);
  Record(*tween);
  Advance(1.25f);  // one loop boundary crossed in one pass
  EXPECT_FLOAT_EQ(value, c.valueAt1_25);
  EXPECT_EQ(tween->CompletedLoops(), 1);
  // One large step passes the remaining loop ends, and each still reports its own step. Elapsed
  // stops at the total length instead of reaching 11.25.
  Advance(10.0f);
  EXPECT_FLOAT_EQ(value, c.endValue);
  std::vector<std::string> expected{"start"};
  for (int i = 0; i < c.loops; ++i) expected.push_back("step");
  expected.push_back("complete");
  expected.push_back("kill");
  EXPECT_EQ(calls, expected);
  EXPECT_FLOAT_EQ(tween->Elapsed(), static_cast<float>(c.loops));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenLoopTest,
                         testing::Values(LoopCase{LoopType::Restart, 2, 0.25f, 1.0f},
                                         LoopCase{LoopType::Yoyo, 2, 0.75f, 0.0f},
                                         LoopCase{LoopType::Yoyo, 3, 0.75f, 1.0f},
                                         LoopCase{LoopType::Incremental, 3, 1.25f, 3.0f}));

TEST_F(TweenTest, endless_loops_never_complete_and_ignore_complete) {
  auto tween = ToValue(1.0f, 1.0f);
  tween->SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  Advance(100.5f);
  EXPECT_FLOAT_EQ(value, 100.5f);
  // Without a last loop there is no end to jump to, so the tween simply keeps playing.
  tween->Complete();
  EXPECT_FALSE(tween->IsComplete());
  EXPECT_TRUE(tween->IsPlaying());
  EXPECT_EQ(tween->Duration(), std::numeric_limits<float>::infinity());
  // Passing false asks for the length of one loop, which stays finite.
  EXPECT_FLOAT_EQ(tween->Duration(false), 1.0f);
}

TEST_F(TweenTest, kill_stops_where_it_is_and_kill_with_complete_ends_first) {
  auto stopped = ToValue(1.0f, 1.0f);
  stopped->SetEase(Ease::Linear);
  Record(*stopped);
  Advance(0.5f);
  // Takes effect at once, without waiting for a pass, and reports kill but not complete.
  stopped->Kill();
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "kill"}));
  EXPECT_FALSE(stopped->IsActive());
  EXPECT_FALSE(stopped->IsComplete());

  calls.clear();
  value = 0.0f;
  auto completed = ToValue(1.0f, 1.0f);
  completed->SetLoops(2);
  Record(*completed);
  Advance(0.5f);
  // Completing runs through the loops still open, so both steps are reported before complete and
  // kill. The tween still counts as complete afterwards.
  completed->Kill(true);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
  EXPECT_TRUE(completed->IsComplete());
}

TEST_F(TweenTest, complete_before_the_first_update_starts_the_tween_and_jumps_to_its_end) {
  value = 3.0f;
  auto tween = ToValue(1.0f, 2.0f);
  tween->SetDelay(5.0f);
  Record(*tween);
  // Skips the five-second delay but not the start: the start value is read and the start callback
  // fires before the jump.
  tween->Complete();
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FLOAT_EQ(tween->StartValue(), 3.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
}

TEST_F(TweenTest, a_kept_tween_stays_complete_and_can_restart_from_its_start_values) {
  value = 1.0f;
  auto tween = ToValue(3.0f, 1.0f);
  tween->SetEase(Ease::Linear).SetAutoKill(false).SetDelay(1.0f);
  // Covers the one-second delay and the one-second tween with time to spare.
  Advance(3.0f);
  EXPECT_TRUE(tween->IsComplete());
  EXPECT_TRUE(tween->IsActive());
  EXPECT_FALSE(tween->IsPlaying());
  // Restart goes back to the start value stored earlier, so this change from outside is
  // overwritten at once.
  value = 10.0f;
  tween->Restart(false);  // start value kept, delay skipped
  EXPECT_FLOAT_EQ(value, 1.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 2.0f);
  tween->Restart();
  Advance(0.5f);  // waiting its delay again
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, a_paused_tween_holds_until_played) {
  auto tween = ToValue(1.0f, 1.0f);
  tween->SetEase(Ease::Linear);
  Advance(0.25f);
  tween->Pause();
  EXPECT_FALSE(tween->IsPlaying());
  // Time spent paused is not caught up later: the value resumes at 0.25 and reaches 0.5 after
  // another quarter second.
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  tween->TogglePause();
  Advance(0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, relative_and_from_change_where_a_tween_starts_and_ends) {
  value = 1.0f;
  ToValue(2.0f, 1.0f)->SetRelative().SetEase(Ease::Linear);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(value, 3.0f);

  value = 5.0f;
  auto from = ToValue(10.0f, 1.0f);
  // Swaps the ends: the tween now runs from 10 to the current 5, so halfway is 7.5.
  from->From();
  EXPECT_FLOAT_EQ(value, 10.0f);  // jumps to the start at once
  from->SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 7.5f);
  // Left running, it would write to the same value as the next tween.
  from->Kill();

  value = 5.0f;
  // The true makes -4 an offset from the current value: the start is 5 - 4 = 1, the end stays 10,
  // and halfway is 5.5.
  ToValue(10.0f, 1.0f)->From(-4.0f, true).SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(value, 1.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 5.5f);
}

TEST_F(TweenTest, a_zero_length_tween_completes_at_its_first_update) {
  auto tween = ToValue(4.0f, 0.0f);
  Record(*tween);
  // Even a zero-length tween writes nothing when made; the first pass does the work, however short
  // its delta.
  EXPECT_FLOAT_EQ(value, 0.0f);
  Advance(0.01f);
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
}

TEST_F(TweenTest, a_curve_eases_over_its_own_time_span) {
  // Flat tangents from (0, 0) to (2, 1): smoothstep over the curve's two seconds.
  ToValue(8.0f, 1.0f)->SetEase(AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f));
  // A quarter of the tween is 0.5 on the two-second curve, where smoothstep gives 3 * 0.25^2 - 2 *
  // 0.25^3 = 0.15625.
  Advance(0.25f);
  EXPECT_NEAR(value, 8.0f * 0.15625f, 1e-5f);
}

TEST_F(TweenTest, vectors_rotations_and_colours_tween_through_getters_and_setters) {
  glm::vec2 v(0.0f);
  Tween::To<glm::vec2>([&] { return v; }, [&](glm::vec2 x) { v = x; }, glm::vec2(2, -4), 1.0f)
      ->SetEase(Ease::Linear);
  Color c(0, 0, 0, 1);
  Tween::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0, 0), 1.0f)->SetEase(Ease::Linear);
  glm::quat q(1, 0, 0, 0);
  Tween::To<glm::quat>([&] { return q; }, [&](glm::quat x) { q = x; },
                       glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 1.0f)
      ->SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(v.x, 1.0f);
  EXPECT_FLOAT_EQ(v.y, -2.0f);
  EXPECT_EQ(c, Color(0.5f, 0.25f, 0.0f, 0.5f));
  EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0f, 1e-3f);
}

TEST_F(TweenTest, callbacks_may_kill_their_tween_and_tweens_made_in_a_pass_move_from_the_next) {
  auto tween = ToValue(1.0f, 1.0f);
  Record(*tween);
  float other = 0.0f;
  std::shared_ptr<Tweener<float>> made;
  // Kills the tween from inside its own update and makes another during the same pass. The early
  // return keeps a repeated call from making a second one.
  tween->OnUpdate.AddForever([&] {
    if (made) return;
    tween->Kill();
    made = Tween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    made->SetEase(Ease::Linear);
  });
  Advance(2.0f);  // would complete, but the update kills it first
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "kill"}));
  // The new tween gets none of the two seconds of the pass it was made in.
  EXPECT_FLOAT_EQ(other, 0.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST_F(TweenTest, a_failing_callback_is_logged_and_kills_only_its_tween) {
  auto failing = ToValue(1.0f, 1.0f);
  // The exception must not leave Update, or the second tween would miss its step.
  failing->OnUpdate.AddForever([] { throw std::runtime_error("boom"); });
  float other = 0.0f;
  Tween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_FALSE(failing->IsActive());
  EXPECT_TRUE(log.Contains("boom")) << log.Text();
  EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST_F(TweenTest, a_handle_is_safe_after_the_end_and_the_tween_lets_go_of_its_callbacks) {
  auto held = std::make_shared<int>(7);
  std::weak_ptr<int> watch = held;
  auto tween = Tween::To<float>([held] { return 0.0f; }, [this](float v) { value = v; }, 1.0f, 1.0f);
  // The getter's copy is now the only owner, so watch expires exactly when the tween releases its
  // functions.
  held.reset();
  tween->Kill();
  Advance(0.1f);  // the pass drops the dead tween and what it holds
  EXPECT_TRUE(watch.expired());
  // Calls on a dead tween have no effect: neither Restart nor Complete may bring it back or write
  // value.
  tween->Play();
  tween->Restart();
  tween->Complete();
  tween->Kill(true);
  tween->SetEase(Ease::InBack).SetLoops(3);
  Advance(1.0f);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(tween->IsPlaying());
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, kill_tweens_of_a_target_stops_only_its_tweens_with_or_without_completing) {
  Transform& a = Create("A").transform();
  Transform& b = Create("B").transform();
  auto moveA = DOMove(a, glm::vec3(10, 0, 0), 1.0f);
  moveA->SetEase(Ease::Linear);
  auto scaleA = DOScale(a, 3.0f, 1.0f);
  auto moveB = DOMove(b, glm::vec3(10, 0, 0), 1.0f);
  moveB->SetEase(Ease::Linear);
  auto byValue = ToValue(1.0f, 1.0f);
  // A tween made from plain functions has no target of its own; this one is found through b from
  // now on.
  byValue->SetTarget(b);
  Advance(0.5f);
  EXPECT_TRUE(IsTweening(a));
  EXPECT_EQ(KillTweensOf(a), 2);
  EXPECT_FLOAT_EQ(a.Position().x, 5.0f);
  EXPECT_FALSE(IsTweening(a));
  EXPECT_FALSE(scaleA->IsActive());
  // Takes in the move and the tween attached by SetTarget, and sends both to their ends. The count
  // drops to 0 straight away, before another pass.
  EXPECT_EQ(KillTweensOf(b, true), 2);
  EXPECT_FLOAT_EQ(b.Position().x, 10.0f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(KillTweensOf(b), 0);
}

// A component whose tween reaches into it through its getter and setter.
class Dimmer final : public Component {
 public:
  float level = 1.0f;
  TweenHandle Dim() {
    // Passing the component as target ties the tween to its lifetime; the lambdas hold a bare this
    // and must not run once it is gone.
    return Tween::To<float>(*this, [this] { return level; }, [this](float v) { level = v; }, 0.0f, 1.0f);
  }
};

TEST_F(TweenTest, a_tween_whose_target_is_destroyed_is_killed_without_touching_it) {
  GameObject& door = Create("Door");
  auto move = DOMove(door.transform(), glm::vec3(0, 5, 0), 1.0f);
  auto waiting = DOScale(door.transform(), 2.0f, 1.0f);
  // Still in its delay when the door goes, so tweens that have not started need the same check on
  // their target.
  waiting->SetDelay(10.0f);
  auto dim = door.AddComponent<Dimmer>().Dim();
  int kills = 0;
  move->OnKill.AddForever([&] { ++kills; });
  Step(6);
  Destroy(door);
  Step(2);  // the object is freed at the end of the first frame; ASan would see any touch
  EXPECT_FALSE(move->IsActive());
  EXPECT_FALSE(waiting->IsActive());
  EXPECT_FALSE(dim->IsActive());
  EXPECT_EQ(kills, 1);
  // Must stay without effect, since the Transform it would write to no longer exists.
  move->Complete();
  move->Restart();
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A destroyed object's memory may already hold another: only the live target is a tween's target.
TEST_F(TweenTest, a_destroyed_target_is_no_longer_the_target_of_its_tweens) {
  GameObject& lamp = Create("Lamp");
  Dimmer& dimmer = lamp.AddComponent<Dimmer>();
  auto dim = dimmer.Dim();
  ASSERT_TRUE(dim->HasTarget(dimmer));
  const Object* address = &dimmer;
  // The component goes at once, and the lookups below must find nothing even before a pass has
  // removed the tween.
  DestroyImmediate(dimmer);
  EXPECT_FALSE(dim->HasTarget(*address));
  EXPECT_FALSE(IsTweening(*address));
  EXPECT_EQ(KillTweensOf(*address), 0);
  Advance(0.1f);
  EXPECT_FALSE(dim->IsActive());  // killed by the system, without touching its target
}

}  // namespace
}  // namespace Engine::Testing
