/*
 * Loads a small level from JSON and checks how a TweenAnimation component turns its authored
 * fields into a running tween. The fixture builds the scene in its constructor, and Step then runs
 * frames of 1/60 s, during which the components start and their tweens advance. The three objects
 * stand for a tween that plays by itself, one that waits for DOPlay, and one that lacks the
 * component it should animate.
 */
#include "platform/level/LevelLoader.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

const char* kLevel = R"({"objects": [
  {"name": "Door", "components": [{"type": "TweenAnimation", "animationType": "LocalMove", "endValueV3": [0, 2, 0],
    "duration": 1, "delay": 0.5, "easeType": "Linear", "loops": 2, "loopType": "Yoyo"}]},
  {"name": "Panel", "components": [{"type": "CanvasGroup", "alpha": 0},
    {"type": "TweenAnimation", "animationType": "Fade", "endValueFloat": 1, "duration": 0.5, "easeType": "Linear",
     "autoPlay": false}]},
  {"name": "Empty", "components": [{"type": "TweenAnimation", "animationType": "FillAmount"}]}
]})";

class TweenAnimationTest : public SceneTest {
 public:
  TweenSystem tweens{runtime};
  LevelLoader level;

  // Runs after the members are built, so the tween system is there before the level's components.
  TweenAnimationTest() { level.BuildSceneFromString(scene, kLevel, "animations.json"); }
  GameObject& Object(const char* name) {
    // Searches root objects only and throws when the name is missing, since a reference cannot be
    // null.
    for (GameObject* root : scene.GetRootGameObjects())
      if (root->Name() == name) return *root;
    throw std::runtime_error("no such object");
  }
};

TEST_F(TweenAnimationTest, an_authored_tween_plays_when_its_object_starts_and_restarts_after_completing) {
  Transform& door = Object("Door").transform();
  Step(30);  // the delay
  EXPECT_NEAR(door.LocalPosition().y, 0.0f, 1e-4f);
  Step(30);
  EXPECT_NEAR(door.LocalPosition().y, 1.0f, 1e-3f);
  // 1.5 s covers the second half of the way up and the whole second way back down.
  Step(90);  // there and back
  EXPECT_FLOAT_EQ(door.LocalPosition().y, 0.0f);
  TweenAnimation& animation = *Object("Door").GetComponent<TweenAnimation>();
  // The component still holds its tween after completion, which is what lets DORestart replay it.
  ASSERT_TRUE(animation.GetTween());
  EXPECT_TRUE(animation.GetTween()->IsComplete());
  animation.DORestart(false);  // kept: replays at once without its delay
  Step(30);
  EXPECT_NEAR(door.LocalPosition().y, 1.0f, 1e-3f);
  animation.DOKill();
  animation.DORestart(false);  // made anew from where it stands
  // The end value is absolute: the new tween goes from 1 to 2, not to 3, and skips the delay as
  // well.
  Step(60);
  EXPECT_NEAR(door.LocalPosition().y, 2.0f, 1e-3f);
}

TEST_F(TweenAnimationTest, an_animation_without_auto_play_waits_for_play) {
  CanvasGroup& group = *Object("Panel").GetComponent<CanvasGroup>();
  TweenAnimation& animation = *Object("Panel").GetComponent<TweenAnimation>();
  // As long as the whole fade, so a tween that had started by itself would already show alpha 1.
  Step(30);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  animation.DOPlay();
  Step(15);
  EXPECT_NEAR(group.Alpha(), 0.5f, 1e-3f);
  // Puts the start value back at once, without a frame, and leaves the tween stopped.
  animation.DORewind();
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  Step(15);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
}

TEST_F(TweenAnimationTest, an_animation_without_its_component_is_reported_and_makes_no_tween) {
  // The missing Image is reported once the component starts, so a frame has to run before the log
  // is read.
  Step();
  EXPECT_TRUE(log.Contains("TweenAnimation on 'Empty': no Image to animate")) << log.Text();
  TweenAnimation& animation = *Object("Empty").GetComponent<TweenAnimation>();
  EXPECT_FALSE(animation.GetTween());
  animation.DOPlay();  // still nothing, and no crash
  animation.DOComplete();
  EXPECT_FALSE(animation.GetTween());
}

}  // namespace
}  // namespace Engine::Testing
