// The animator model: parameters driving transitions, triggers, cross-fades, exit times,
// override controllers, damped floats and bad names.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/animation/AnimatorSystem.h"
#include "support/LevelSceneTest.h"

namespace Engine::Testing {
namespace {

// Layer 0, Base, holds the movement states and layer 1, Arms, the gestures. Crouch, Fall and Take
// have no transition out, so they stay current until something else is played. None has no motion
// at all. Walk leaves for Idle whenever speed is below 0.1, so tests that stay in Walk must raise
// speed first.
constexpr const char* BodyController = R"({"type": "AnimatorController",
  "parameters": [{"name": "speed", "type": "Float"}, {"name": "grounded", "type": "Bool", "defaultBool": true},
                 {"name": "mode", "type": "Int"}, {"name": "Jump", "type": "Trigger"}],
  "layers": [
    {"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "motion": {"name": "IdleClip", "length": 1.0, "loop": true}, "transitions": [
        {"destinationState": "Walk", "duration": 0.2, "conditions": [{"mode": "Greater", "parameter": "speed", "threshold": 0.1}]},
        {"destinationState": "Jump", "duration": 0, "conditions": [{"mode": "If", "parameter": "Jump"}]},
        {"destinationState": "Crouch", "duration": 0, "conditions": [{"mode": "Equals", "parameter": "mode", "threshold": 2}]},
        {"destinationState": "Fall", "duration": 0, "conditions": [{"mode": "IfNot", "parameter": "grounded"}]}]},
      {"name": "Walk", "motion": {"name": "WalkClip", "length": 0.8, "loop": true}, "transitions": [
        {"destinationState": "Idle", "duration": 0.2, "conditions": [{"mode": "Less", "parameter": "speed", "threshold": 0.1}]}]},
      {"name": "Jump", "motion": {"name": "JumpClip", "length": 0.5}, "transitions": [
        {"destinationState": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0.5, "hasFixedDuration": false}]},
      {"name": "Crouch", "motion": {"name": "CrouchClip", "length": 1.0, "loop": true}},
      {"name": "Fall", "motion": {"name": "FallClip", "length": 1.0, "loop": true}}]},
    {"name": "Arms", "defaultState": "None", "states": [
      {"name": "None"},
      {"name": "Take", "motion": {"name": "Take", "length": 1.0}},
      {"name": "Wave", "motion": {"name": "Wave", "length": 0.5, "loop": true}, "transitions": [
        {"destinationState": "None", "hasExitTime": true, "exitTime": 0.5, "duration": 0}]}]}]})";

// The order of the members matters: each initialiser uses the ones above it, so body must be
// loaded before animator is made from it. The cast gives null if the asset is not an
// AnimatorController, which the first test checks.
struct AnimatorTest : LevelSceneTest {
  AnimatorSystem animators{runtime};
  std::shared_ptr<AnimatorController> body =
      std::dynamic_pointer_cast<AnimatorController>(level.AssetFromString(BodyController, "Body.json"));
  Animator& animator = MakeAnimator(body);

  Animator& MakeAnimator(std::shared_ptr<RuntimeAnimatorController> controller) {
    Animator& a = Add<Animator>();
    a.SetRuntimeAnimatorController(std::move(controller));
    return a;
  }
  // During a blend this names the state being left, not the one being entered; the target is read
  // through GetNextAnimatorStateInfo.
  std::string State(int layer = 0) const {
    return std::string(animator.GetCurrentAnimatorStateInfo(layer).stateName);
  }
};

TEST_F(AnimatorTest, the_controller_loads_with_defaults_and_starts_in_each_layers_default_state) {
  ASSERT_TRUE(body);
  EXPECT_FALSE(log.Contains("AnimatorController")) << log.Text();
  EXPECT_EQ(State(0), "Idle");
  EXPECT_EQ(State(1), "None");
  // True comes from defaultBool in the data; speed has no default there and starts at 0.
  EXPECT_TRUE(animator.GetBool("grounded"));
  EXPECT_EQ(animator.GetFloat("speed"), 0.0f);
  // A state answers to its name with the layer in front as well as to the bare name used further
  // down.
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Base.Idle"));
  EXPECT_TRUE(animator.HasState(1, "Take"));
  EXPECT_FALSE(animator.HasState(0, "Take"));
}

struct ConditionCase {
  const char* name;
  // A plain function pointer, which the lambdas of the table convert to because they capture
  // nothing.
  void (*set)(Animator&);
  const char* expected;
};
class AnimatorConditionTest : public AnimatorTest, public testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, a_parameter_drives_the_transition_out_of_idle) {
  GetParam().set(animator);
  // For the trigger row, Jump reaches its exit time around 0.5 s and then blends for another 0.25
  // s, so State() still says Jump at this point.
  Step(30);  // half a second: past every blend of the table
  EXPECT_EQ(State(), GetParam().expected);
}
// Greater is strict: a speed of exactly 0.1 stays in Idle. Each row changes one parameter, and the
// other defaults, with grounded true, open no transition. The row names become part of the test
// names, so they may hold letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Conditions, AnimatorConditionTest,
    testing::Values(ConditionCase{"float_greater", [](Animator& a) { a.SetFloat("speed", 0.5f); }, "Walk"},
                    ConditionCase{"float_at_threshold", [](Animator& a) { a.SetFloat("speed", 0.1f); }, "Idle"},
                    ConditionCase{"int_equals", [](Animator& a) { a.SetInteger("mode", 2); }, "Crouch"},
                    ConditionCase{"int_other", [](Animator& a) { a.SetInteger("mode", 1); }, "Idle"},
                    ConditionCase{"bool_false", [](Animator& a) { a.SetBool("grounded", false); }, "Fall"},
                    ConditionCase{"trigger", [](Animator& a) { a.SetTrigger("Jump"); }, "Jump"},
                    ConditionCase{"reset_trigger", [](Animator& a) { a.SetTrigger("Jump"); a.ResetTrigger("Jump"); },
                                  "Idle"}),
    [](const testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, a_trigger_is_consumed_by_the_transition_that_takes_it) {
  animator.SetTrigger("Jump");
  EXPECT_TRUE(animator.IsTriggerSet("Jump"));
  // The transition has duration 0, so one update both takes the trigger and makes Jump the current
  // state.
  Step();
  EXPECT_FALSE(animator.IsTriggerSet("Jump"));
  EXPECT_EQ(State(), "Jump");
  // Back in Idle after the jump's exit time and blend, the spent trigger does not jump again.
  StepSeconds(1.0);
  // The clip's 0.5 s and a blend of half its length, 0.25 s, make 0.75 s, inside the second just
  // stepped.
  EXPECT_EQ(State(), "Idle");
  Step(10);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, a_cross_fade_blends_for_its_duration_then_plays_the_target_from_its_offset) {
  // Both times are in seconds: blend for 0.5 s on layer 0 and start Walk 0.25 s into its clip.
  animator.CrossFadeInFixedTime("Walk", 0.5f, 0, 0.25f);
  EXPECT_TRUE(animator.IsInTransition(0));
  EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_EQ(State(), "Idle");
  Step(15);  // 0.25 s
  // 0.25 s of the 0.5 s blend.
  EXPECT_NEAR(animator.GetTransitionProgress(0), 0.5f, 1e-4f);
  Step(15);
  EXPECT_FALSE(animator.IsInTransition(0));
  const AnimatorStateInfo walk = animator.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(walk.IsName("Walk"));
  // The target's clock runs during the blend: the 0.25 s offset plus 0.5 s of blending is 0.75 s
  // of a 0.8 s clip, or 0.9375. Speed is 0, so Walk's transition back to Idle already has its
  // condition met; the checks are made at the step that ends the blend for that reason.
  EXPECT_NEAR(walk.normalizedTime, (0.25f + 0.5f) / 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(walk.length, 0.8f);
  EXPECT_TRUE(walk.loop);
}

TEST_F(AnimatorTest, cross_fade_takes_its_duration_as_a_fraction_of_the_current_state) {
  // 0.5 s is 30 steps. A fraction of Walk's 0.8 s would end after 24, and the check at step 29
  // would fail.
  animator.CrossFade("Walk", 0.5f);  // half of Idle's 1 s
  Step(29);
  EXPECT_TRUE(animator.IsInTransition(0));
  Step(1);
  EXPECT_FALSE(animator.IsInTransition(0));
  EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorTest, play_jumps_at_once_and_keeps_the_current_states_time_unless_given_one) {
  animator.SetFloat("speed", 1.0f);  // keeps Walk from blending back to Idle
  // The third argument is a normalised time, so Walk starts halfway through its clip.
  animator.Play("Walk", 0, 0.5f);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);
  Step(6);
  animator.Play("Walk");
  // Six steps are 0.1 s, or 0.125 of the 0.8 s clip, giving 0.625. A restart would read 0 here.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 0.1f / 0.8f, 1e-4f);
  animator.Play("Take");  // layer -1: the layer that has it
  EXPECT_EQ(State(1), "Take");
  // Playing on the Arms layer leaves the Base layer where it was.
  EXPECT_EQ(State(0), "Walk");
}

TEST_F(AnimatorTest, exit_time_waits_for_the_end_of_a_clip_that_does_not_loop) {
  animator.Play("Jump", 0, 0.0f);
  // 29 steps are 0.483 s, a normalised time of 0.967, just short of the exit time.
  Step(29);
  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(animator.IsInTransition(0));
  Step(1);  // 0.5 s: normalised time 1
  EXPECT_TRUE(animator.IsInTransition(0));
  // hasFixedDuration is false in the data, so 0.5 is a share of the clip: 0.25 s, or 15 steps.
  Step(15);  // a normalised duration 0.5 of a 0.5 s clip
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(animator.IsInTransition(0));
}

TEST_F(AnimatorTest, an_exit_time_below_one_on_a_loop_is_taken_at_that_point_of_the_loop) {
  animator.Play("Wave", 1, 0.6f);  // past 0.5 in the first loop: waits for the next
  // Each step adds 1/60 s of a 0.5 s clip, about 0.033. An exit time compared with the total time
  // alone would have let the state go on the first step.
  Step(26);                        // 0.6 -> 1.467
  EXPECT_EQ(State(1), "Wave");
  Step(2);                         // 1.533: 1.5 crossed
  EXPECT_EQ(State(1), "None");
}

TEST_F(AnimatorTest, an_override_controller_replaces_clips_by_name_and_the_base_keeps_its_own) {
  auto arms = AnimatorOverrideController::Make(body);
  // Overrides are keyed by the name of the base's clip; here the clip Take has the same name as
  // the state that plays it.
  arms->Set("Take", AnimationClip::Make("TakeKey", 2.0f));
  Animator& overridden = MakeAnimator(arms);
  overridden.Play("Take", 1, 0.0f);
  animator.Play("Take", 1, 0.0f);
  EXPECT_FLOAT_EQ(overridden.GetCurrentAnimatorStateInfo(1).length, 2.0f);
  // Both animators share body, so the unchanged length shows the override did not write into it.
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).length, 1.0f);
  EXPECT_EQ(overridden.runtimeAnimatorController(), arms);
  // A clip replaced while it plays takes effect on the next update.
  arms->Set("Take", AnimationClip::Make("TakeLong", 4.0f));
  Step();
  EXPECT_FLOAT_EQ(overridden.GetCurrentAnimatorStateInfo(1).length, 4.0f);
  // Null removes the override, and after the next update the base's own 1 s clip is back.
  arms->Set("Take", nullptr);
  Step();
  EXPECT_FLOAT_EQ(overridden.GetCurrentAnimatorStateInfo(1).length, 1.0f);
}

TEST_F(AnimatorTest, an_override_controller_loads_from_level_data) {
  // The override asset names these two files, so they have to exist before it is loaded.
  Write("Body.json", BodyController);
  Write("TakeKey.json", R"({"type": "AnimationClip", "length": 3})");
  auto asset = level.AssetFromString(R"({"type": "AnimatorOverrideController", "runtimeAnimatorController": "Body.json",
      "overrides": [{"originalClip": "Take", "overrideClip": "TakeKey.json"}, {"originalClip": "Nope"}]})",
                                     "Arms.json");
  auto arms = std::dynamic_pointer_cast<AnimatorOverrideController>(asset);
  ASSERT_TRUE(arms);
  // An entry for a clip the base lacks is reported, while the rest of the asset still loads.
  EXPECT_TRUE(log.Contains("the base plays no clip 'Nope'")) << log.Text();
  animator.SetRuntimeAnimatorController(arms);
  animator.Play("Take", 1, 0.0f);
  // 3 s comes from TakeKey.json; the base's clip would give 1.
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).length, 3.0f);
}

TEST_F(AnimatorTest, setting_the_controller_or_rebinding_returns_to_defaults) {
  animator.SetFloat("speed", 1.0f);
  animator.Play("Crouch");
  // Resets both halves: the current states and the parameter values.
  animator.Rebind();
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(animator.GetFloat("speed"), 0.0f);
  animator.SetRuntimeAnimatorController(nullptr);
  EXPECT_FALSE(animator.isInitialized());
  EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(0).valid());
  Step();  // nothing to play, nothing breaks
}

TEST_F(AnimatorTest, the_damped_setter_eases_toward_the_value_without_overshooting) {
  const float dt = 1.0f / 60.0f;
  // With dt 1/60, x = 20/60 and the decay factor is about 0.71666. From 0 toward 1 with no
  // velocity, the result is 1 - (1 + 1/3) x 0.71666 = 0.04446.
  animator.SetFloat("speed", 1.0f, 0.1f, dt);
  // SmoothDamp's first step from rest: omega 20, x 1/3.
  EXPECT_NEAR(animator.GetFloat("speed"), 0.044459f, 1e-5f);
  float previous = animator.GetFloat("speed");
  for (int i = 0; i < 60; ++i) {
    // Each call moves the value on by its own dt, so 60 calls cover one second with no step of the
    // scene. The checks allow it to pause but not to fall back or pass the target.
    animator.SetFloat("speed", 1.0f, 0.1f, dt);
    const float now = animator.GetFloat("speed");
    EXPECT_GE(now, previous);
    EXPECT_LE(now, 1.0f);
    previous = now;
  }
  EXPECT_NEAR(previous, 1.0f, 1e-3f);
  animator.SetFloat("speed", 0.25f, 0.0f, dt);  // no damping: at once
  EXPECT_EQ(animator.GetFloat("speed"), 0.25f);
}

TEST_F(AnimatorTest, speed_and_unscaled_update_mode_scale_the_clock) {
  Animator& unscaled = MakeAnimator(body);
  unscaled.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  animator.SetSpeed(2.0f);
  Step(15);
  // 15 steps are 0.25 s; at speed 2 that is 0.5 s of Idle's 1 s clip.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  Time::SetTimeScale(0.0f);
  Step(15);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  // This one ran at normal speed through both halves, 0.25 + 0.25 s, while the scaled animator
  // stood still for the second.
  EXPECT_NEAR(unscaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, a_disabled_animator_stands_still_and_comes_back_reset) {
  animator.Play("Walk", 0, 0.0f);
  animator.SetEnabled(false);
  Step(10);
  animator.SetEnabled(true);
  EXPECT_EQ(State(), "Idle");
  Step(6);
  // Only the six steps after re-enabling count, 0.1 s of a 1 s clip; the ten disabled ones would
  // have brought it to about 0.267.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, unknown_names_and_wrong_types_are_reported_once_and_change_nothing) {
  // Set twice on purpose: the log must hold a single report for the misspelt name.
  animator.SetFloat("sped", 1.0f);
  animator.SetFloat("sped", 1.0f);
  animator.SetBool("speed", true);
  animator.Play("Run");
  // The controller has two layers, so 7 is out of range and the cross-fade does not start.
  animator.CrossFade("Walk", 0.1f, 7);
  // Reading an unknown parameter gives the type's zero value.
  EXPECT_EQ(animator.GetInteger("missing"), 0);
  EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(9).valid());
  EXPECT_EQ(log.Count("parameter 'sped' does not exist"), 1u) << log.Text();
  EXPECT_TRUE(log.Contains("parameter 'speed' is a Float, not a Bool"));
  EXPECT_TRUE(log.Contains("state 'Run' could not be found"));
  EXPECT_TRUE(log.Contains("invalid layer index 7"));
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(animator.IsInTransition(0));
  EXPECT_EQ(animator.GetFloat("speed"), 0.0f);
}

TEST_F(AnimatorTest, bad_controller_data_is_reported_and_the_rest_plays) {
  // Three faulty transitions stand before a sound one: an unknown target, a Greater test on a Bool
  // and an unknown parameter. The sound one comes last, so reaching B shows the others do not
  // block it.
  auto broken = std::dynamic_pointer_cast<AnimatorController>(level.AssetFromString(R"({"type": "AnimatorController",
      "parameters": [{"name": "on", "type": "Bool"}],
      "layers": [{"name": "Base", "defaultState": "Missing", "states": [
        {"name": "A", "transitions": [
          {"destinationState": "Nowhere", "conditions": [{"mode": "If", "parameter": "on"}]},
          {"destinationState": "B", "conditions": [{"mode": "Greater", "parameter": "on"}]},
          {"destinationState": "B", "conditions": [{"mode": "If", "parameter": "ghost"}]},
          {"destinationState": "B", "conditions": [{"mode": "If", "parameter": "on"}], "duration": 0}]},
        {"name": "B"}]}]})",
                                                                                    "Broken.json"));
  ASSERT_TRUE(broken);
  EXPECT_TRUE(log.Contains("no default state 'Missing'")) << log.Text();
  EXPECT_TRUE(log.Contains("goes to 'Nowhere'"));
  EXPECT_TRUE(log.Contains("does not fit the type of parameter 'on'"));
  EXPECT_TRUE(log.Contains("parameter 'ghost', which does not exist"));
  animator.SetRuntimeAnimatorController(broken);
  // The named default does not exist, so the layer starts in its first state.
  EXPECT_EQ(State(), "A");
  animator.SetBool("on", true);
  Step();
  EXPECT_EQ(State(), "B");
}

}  // namespace
}  // namespace Engine::Testing
