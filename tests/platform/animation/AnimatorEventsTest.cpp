// Animation events: delivered once per crossing of their time, in order, on loops too, to the
// operations registered by name and to IAnimationEventReceiver components.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

// Has one operation for each handler signature: no argument, text, float and int. Each call is
// recorded with its argument, so order and parameter passing are checked together; Shake stores
// tenths, so 0.5 becomes "Shake:5".
struct Footsteps : Component {
  std::vector<std::string> calls;
  void OnStep() { calls.push_back("OnStep"); }
  void PlaySound(const std::string& name) { calls.push_back("PlaySound:" + name); }
  void Shake(float amount) { calls.push_back("Shake:" + std::to_string(static_cast<int>(amount * 10))); }
  void Pick(int index) { calls.push_back("Pick:" + std::to_string(index)); }
};
// Initializing this constant runs the registrations once at program start, before any test plays a
// clip. Its value is never read.
[[maybe_unused]] const bool registered = [] {
  AnimationEvents::Register<Footsteps>("OnStep", &Footsteps::OnStep);
  AnimationEvents::Register<Footsteps>("PlaySound", &Footsteps::PlaySound);
  AnimationEvents::Register<Footsteps>("Shake", &Footsteps::Shake);
  AnimationEvents::Register<Footsteps>("Pick", &Footsteps::Pick);
  return true;
}();

// Takes "Mark", a name that no operation is registered under. Returning false for other names says
// the event was not handled here. The recorded time is the event's place within the clip, not the
// time played so far.
struct Listener : Component, IAnimationEventReceiver {
  std::vector<float> times;
  bool OnAnimationEvent(const AnimationEvent& event) override {
    if (event.functionName != "Mark") return false;
    times.push_back(event.time);
    return true;
  }
};

AnimationEvent Event(float time, std::string name, std::string text = {}, float number = 0.0f, int integer = 0) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(name);
  e.stringParameter = std::move(text);
  e.floatParameter = number;
  e.intParameter = integer;
  return e;
}

// The members are references into the scene and are set up from top to bottom, so the object has
// to come before the components added to it.
struct AnimatorEventsTest : SceneTest {
  AnimatorSystem animators{runtime};
  GameObject& body = Create("Body");
  Footsteps& steps = body.AddComponent<Footsteps>();
  Listener& listener = body.AddComponent<Listener>();
  Animator& animator = body.AddComponent<Animator>();

  // One layer, state "Walk" on `clip`, and an empty "Rest".
  void Use(std::shared_ptr<AnimationClip> clip) {
    AnimatorState walk;
    walk.name = "Walk";
    walk.motion = std::move(clip);
    AnimatorState rest;
    rest.name = "Rest";
    AnimatorControllerLayer layer;
    layer.name = "Base";
    // "Walk" is listed first and is the state the layer starts in, so tests need no Play() to get
    // the clip running.
    layer.states = {walk, rest};
    animator.SetRuntimeAnimatorController(AnimatorController::Make({}, {layer}));
  }
};

TEST_F(AnimatorEventsTest, a_looping_clip_fires_each_event_once_per_loop) {
  Use(AnimationClip::Make("Walk", 0.5f, true, {Event(0.1f, "OnStep"), Event(0.35f, "Mark")}));
  StepSeconds(1.2);  // steps at 0.1, 0.6, 1.1; marks at 0.35, 0.85
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"OnStep", "OnStep", "OnStep"}));
  // Both entries are 0.35 because the second loop reports the same clip time, although 0.85 s have
  // been played.
  EXPECT_EQ(listener.times, (std::vector<float>{0.35f, 0.35f}));
}

TEST_F(AnimatorEventsTest, several_crossings_in_one_update_fire_in_time_order) {
  // The events are given in reverse order on purpose: they must fire by time, not by their place
  // in the list. Updating the animator directly puts all five crossings into one call, where
  // stepping would spread them over frames.
  Use(AnimationClip::Make("Walk", 0.5f, true,
                          {Event(0.4f, "PlaySound", "b"), Event(0.0f, "PlaySound", "a")}));
  animator.Update(1.05f);  // 0 a, 0.4 b, 0.5 a, 0.9 b, 1.0 a
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"PlaySound:a", "PlaySound:b", "PlaySound:a", "PlaySound:b",
                                                   "PlaySound:a"}));
}

TEST_F(AnimatorEventsTest, a_clip_that_does_not_loop_fires_its_events_once_including_one_at_its_end) {
  // The second event lies exactly on the clip's length. It must fire when the clip reaches its end
  // and must not repeat while the state stays there for the remaining 1.5 s.
  Use(AnimationClip::Make("Walk", 0.5f, false, {Event(0.2f, "Shake", "", 0.5f), Event(0.5f, "Pick", "", 0, 3)}));
  StepSeconds(2.0);
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"Shake:5", "Pick:3"}));
}

TEST_F(AnimatorEventsTest, replaying_the_state_fires_its_events_again_and_a_jump_past_them_does_not) {
  Use(AnimationClip::Make("Walk", 1.0f, false, {Event(0.5f, "OnStep")}));
  StepSeconds(0.6);
  animator.Play("Walk", 0, 0.0f);
  StepSeconds(0.6);
  // Starts at 0.8, beyond the event at 0.5, and skipped events are not made up for. The two calls
  // come from the first run and from the replay from 0.
  animator.Play("Walk", 0, 0.8f);
  StepSeconds(0.6);
  EXPECT_EQ(steps.calls.size(), 2u);
}

TEST_F(AnimatorEventsTest, an_event_without_a_receiver_is_reported_once) {
  Use(AnimationClip::Make("Walk", 0.25f, true, {Event(0.1f, "Nobody")}));
  // Four loops cross the event at 0.1, 0.35, 0.6 and 0.85 s, yet the message is logged once.
  StepSeconds(1.0);
  EXPECT_EQ(log.Count("AnimationEvent 'Nobody' on animation 'Walk' has no receiver"), 1u) << log.Text();
}

// The animator must be assigned before the clip plays, as Jump() uses it without a null check.
struct Jumper : Component {
  Animator* animator = nullptr;
  int calls = 0;
  void Jump() {
    ++calls;
    animator->Play("Rest", 0, 0.0f);
  }
};

TEST_F(AnimatorEventsTest, a_handler_that_changes_state_ends_the_pass_over_the_old_clip) {
  // Registration lasts for the whole process, so the static keeps a repeated run of this test from
  // registering the name again.
  static const bool once = [] {
    AnimationEvents::Register<Jumper>("Jump", &Jumper::Jump);
    return true;
  }();
  (void)once;
  Jumper& jumper = body.AddComponent<Jumper>();
  jumper.animator = &animator;
  Use(AnimationClip::Make("Walk", 0.5f, true, {Event(0.1f, "Jump"), Event(0.2f, "OnStep")}));
  // Two seconds would cross "Jump" and "OnStep" four times each. The first Jump at 0.1 switches to
  // "Rest", and the rest of the old clip's crossings, even the OnStep at 0.2, must be dropped.
  animator.Update(2.0f);
  EXPECT_EQ(jumper.calls, 1);
  EXPECT_TRUE(steps.calls.empty());
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rest"));
}

}  // namespace
}  // namespace Engine::Testing
