/*
 * Raises a rewarded-video button's event by hand and checks that the reaction component wired to
 * it achieves the checkable event "DoorHint". The fixture subscribes its counter as it is
 * constructed, before any scene exists, so each test first calls Build and then compares
 * `achieved` with the number of raises.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "flow/FlowSceneTest.h"
#include "flow/services/ads/AchieveCheckableEventOnClickRewardedVideoButton.h"
#include "platform/core/Component.h"
#include "platform/reflection/Reflection.h"
#include "responses/IRewardedVideoButton.h"

namespace Orvalis::Testing {

// A rewarded-video button whose rewards the test raises.
class FakeRewardedVideoButton final : public Engine::Component, public Game::Interaction::IRewardedVideoButton {
 public:
  static void Reflect(Engine::TypeBuilder<FakeRewardedVideoButton>&) {}
};
BRASK_REGISTER_COMPONENT(FakeRewardedVideoButton);

namespace {

struct RewardedVideoButtonEventTest : FlowSceneTest {
  int achieved = 0;
  Engine::Subscription counting =
      events->GetCheckableEvent("DoorHint")->OnAchieve.Add([this] { ++achieved; });

  // Doubled braces are fmt escapes for literal ones; the single {} receives the reference, a path
  // object or null. The Button object is in the scene either way, so the returned reference is
  // good even when the reaction points at nothing.
  FakeRewardedVideoButton& Build(bool withButton = true) {
    FlowSceneTest::Build(fmt::format(R"({{"objects": [
      {{"name": "Button", "components": [{{"type": "FakeRewardedVideoButton"}}]}},
      {{"name": "Reaction", "components": [{{"type": "AchieveCheckableEventOnClickRewardedVideoButton",
        "eventToAchieveOnInteractName": "DoorHint", "rewardedVideoEvent": {}}}]}}]}})",
                                     withButton ? R"({"path": "Button"})" : "null"));
    return At<FakeRewardedVideoButton>("Button");
  }
};

TEST_F(RewardedVideoButtonEventTest, every_rewarded_video_of_the_button_achieves_the_event) {
  auto& button = Build();
  button.OnRewardedVideoShown.Raise();
  // Achieving is not one-shot: OnAchieve fires again for an event that is already achieved, hence
  // a count of 2.
  button.OnRewardedVideoShown.Raise();
  EXPECT_EQ(achieved, 2);
  EXPECT_TRUE(events->GetCheckableEvent("DoorHint")->Achieved());
}

TEST_F(RewardedVideoButtonEventTest, a_destroyed_reaction_achieves_nothing_more) {
  auto& button = Build();
  runtime.Destroy(Find("Reaction"));
  Step();
  // The button outlives the reaction, so this raise still happens and would count if the handler
  // were still attached.
  button.OnRewardedVideoShown.Raise();
  EXPECT_EQ(achieved, 0);
}

TEST_F(RewardedVideoButtonEventTest, without_a_button_it_does_nothing) {
  Build(false);
  Step();
  EXPECT_EQ(achieved, 0);
}

}  // namespace
}  // namespace Orvalis::Testing
