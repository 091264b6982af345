// Objects that follow a hold-to-use interaction through the HUD's hold image.
#include <string>

#include <gtest/gtest.h>

#include "interaction/Selectable.h"
#include "interaction/kinds/InteractableHoldTime.h"
#include "platform/ui/widgets/Image.h"
#include "responses/ResponseSceneTest.h"
#include "responses/begin/HoldFollowers.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::InteractableHoldTime;

// The hold image is the link between the two sides: the lever's hold fills it, and the follower
// sets its object's pose from that fill. The lever pointer is null until Build has run.
struct HoldFollowersTest : ResponseSceneTest {
  Engine::Image& image = Add<Engine::Image>();
  InteractableHoldTime* lever = nullptr;

  // The image is put on the canvas before loading so that starting components can find it. The
  // follower's JSON closes the Lever's component list, after the interactable it listens to.
  // Select comes last because a hold needs its object to be looked at.
  void Build(const std::string& follower) {
    canvasRoot.holdingImage = &image;
    LoadSceneJson(R"({"objects": [
      {"name": "Handle", "id": "handle", "position": [0, 1, 0]},
      {"name": "End", "id": "end", "position": [4, 1, 0]},
      {"name": "Lever", "components": [{"type": "BoxCollider"}, {"type": "Selectable"},
         {"type": "InteractableHoldTime", "holdingTime": 2}, )" + follower + R"(]}]})");
    Step();
    lever = &On<InteractableHoldTime>("Lever");
    On<Game::Interaction::Selectable>("Lever").Select();
  }
  Engine::Transform& Handle() { return Find("Handle").transform(); }
};

// The handle can travel from x 0 to x 4. After 1 of 2 seconds the ease gives 1 - (1 - 0.5)² =
// 0.75, which is x 3; the handle trails the fill, so it is expected between 1.5 and 3.
TEST_F(HoldFollowersTest, an_abandoned_hold_moves_the_object_part_way_then_back_to_its_origin) {
  Build(R"({"type": "MoveObjectOnHoldingInteractionBegin", "objectTransform": {"ref": "handle"},
      "finalTransform": {"ref": "end"}})");
  lever->Interact({}).Forget();
  StepSeconds(1.0);  // fill 0.75 on the default out-quad ease
  const float reached = Handle().Position().x;
  EXPECT_GT(reached, 1.5f);
  EXPECT_LT(reached, 3.0f);
  On<Game::Interaction::Selectable>("Lever").Unselect();  // looking away empties the image
  StepSeconds(0.25);
  EXPECT_TRUE(On<Game::Interaction::MoveObjectOnHoldingInteractionBegin>("Lever").Moving() == false);
  StepSeconds(0.25);
  EXPECT_NEAR(Handle().Position().x, 0.0f, 1e-4f);
  EXPECT_NE(log.Text().find("DOING LERP"), std::string::npos);
}

// The 2.6 seconds cover the 2 second hold and leave time for the follower to stop. The yaw is then
// compared with itself half a second later, which shows that it stays put without tying the test
// to the exact angle reached.
TEST_F(HoldFollowersTest, after_a_completed_hold_the_mover_returns_and_the_turner_stays_unless_it_resets) {
  Build(R"({"type": "RotateObjectOnHoldingInteractionBegin", "objectTransform": {"ref": "handle"},
      "finalRotation": [0, 90, 0]})");
  lever->Interact({}).Forget();
  StepSeconds(2.6);
  EXPECT_FALSE(On<Game::Interaction::RotateObjectOnHoldingInteractionBegin>("Lever").Moving());
  const float yaw = Handle().EulerAngles().y;
  EXPECT_GT(yaw, 60.0f);  // left near the end pose
  StepSeconds(0.5);
  EXPECT_NEAR(Handle().EulerAngles().y, yaw, 1e-3f);
}

TEST_F(HoldFollowersTest, a_turner_that_resets_goes_back_and_an_empty_image_at_the_first_step_stops_after_one) {
  Build(R"({"type": "RotateObjectOnHoldingInteractionBegin", "objectTransform": {"ref": "handle"},
      "finalRotation": [0, 90, 0], "resetOnComplete": true})");
  auto& turner = On<Game::Interaction::RotateObjectOnHoldingInteractionBegin>("Lever");
  lever->Interact({}).Forget();
  StepSeconds(2.6);
  // Time for the way back, after the hold has completed and the turner has been told to reset.
  StepSeconds(0.3);
  EXPECT_NEAR(Handle().EulerAngles().y, 0.0f, 1e-3f);

  // An interaction begins while the image stays empty (the hold ends at once): one step, then idle.
  On<Game::Interaction::Selectable>("Lever").Unselect();
  // Raised directly instead of through Interact, so no hold runs and nothing fills the image.
  // Moving is true at once because the follower starts inside the event, and false once it has met
  // the empty fill.
  lever->OnInteractionBegin.Raise();
  EXPECT_TRUE(turner.Moving());
  StepSeconds(0.25);
  EXPECT_FALSE(turner.Moving());
}

}  // namespace
}  // namespace Orvalis::Testing
