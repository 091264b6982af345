// The metal detector held over buried metal that the floating icons list.
#include <gtest/gtest.h>

#include "WeaponsSceneTest.h"
#include "interaction/Interactable.h"
#include "interaction/Selectable.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/weapons/MetalDetector.h"
#include "player/hud/IInteractableHUD.h"
#include "player/hands/IItemsInteractorPreview.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::MetalDetector;

class IconAnchor final : public Game::Player::IInteractableHUD {
 public:
  Game::Interaction::ISelectable* selectable = nullptr;
  bool Enabled() const override { return true; }
  void SetEnabled(bool) override {}
  bool NeedsInteractable() const override { return true; }
  void SetNeedsInteractable(bool) override {}
  Engine::Sprite* Icon() const override { return nullptr; }
  Engine::Transform* Transform() const override { return nullptr; }
  Engine::Collider* Collider() const override { return nullptr; }
  Game::Player::IHUD* Hud() const override { return nullptr; }
  Game::Interaction::ISelectable* Selectable() const override { return selectable; }
  void SetHUD(Game::Player::IHUD*) override {}
};

// Both icon lists stay empty, so the detector can learn of metal here only through the add and
// remove events the tests raise.
class IconsNearby final : public Game::Player::IItemsInteractorPreview {
 public:
  const std::vector<Game::Player::IInteractableHUD*>& AllInteractableHuds() const override { return none; }
  const std::vector<Game::Player::IInteractableHUD*>& CurrentInteractableHuds() const override { return none; }
  void AddNewInteractable(Game::Player::IInteractableHUD*, Engine::Sprite*) override {}
  void RemoveInteractable(Game::Player::IInteractableHUD*) override {}
  float PreviewDistance() const override { return 5.0f; }
  void SetPreviewDistance(float) override {}
  void Begin() override {}
  void Stop() override {}

 private:
  std::vector<Game::Player::IInteractableHUD*> none;
};

// A detector whose head is at the origin, and a buried coin 2.5 away that the icons list.
struct MetalDetectorTest : WeaponsSceneTest {
  IconsNearby icons;
  IconAnchor anchor;
  MetalDetector* detector = nullptr;
  Engine::Transform* needle = nullptr;

  void SetUp() override {
    // Bound before the scene loads, so the detector can be given this icon list when it is
    // created.
    services.Bind<Game::Player::IItemsInteractorPreview>().FromInstance(icons);
    LoadSceneJson(R"({"objects": [
      {"name": "Detector", "id": "det", "components": [{"type": "Grabbable", "itemTransform": {"ref": "det"}},
         {"type": "MetalDetector", "detectMetalsPosition": {"ref": "head"}, "detectMaxDistance": 5, "detectorBar": {"ref": "needle"}}],
       "children": [{"name": "Head", "id": "head"}, {"name": "Needle", "id": "needle", "rotation": [10, 0, 20]}]},
      {"name": "Coin", "position": [2.5, 0, 0], "components": [{"type": "Selectable"}, {"type": "Interactable"},
         {"type": "MetalDetectable"}]}]})");
    Step();
    detector = &On<MetalDetector>("Detector");
    needle = &Find("Needle").transform();
    anchor.selectable = &On<Game::Interaction::Selectable>("Coin");
    // Order matters here: the step lets the detector start and listen, the anchor must already
    // point at the coin when the event is raised, and the grab comes last so each test begins with
    // the detector in hand.
    icons.OnAddInteractable.Raise(&anchor);
    Grabbed().OnGrab.Raise();
  }
  Game::Interaction::IGrabbable& Grabbed() { return *detector->GetComponent<Game::Interaction::IGrabbable>(); }
  // Sets the pitch of the player's eye in degrees. Positive values look down, and the tests use 50
  // for looking at the ground and 0 for looking ahead.
  void Look(float pitch) { camera.eye->SetLocalEulerAngles({pitch, 0.0f, 0.0f}); }
  // Counts sounds over the whole test, so expectations are running totals and not beeps since the
  // last step.
  int Beeps() { return static_cast<int>(std::count(audio.played.begin(), audio.played.end(), "MetalDetectorDetecting")); }
  // Euler angles may be read back in the range 0 to 360, so values above 180 are moved to the
  // negative side. A resting needle read as 270 becomes 270 - 360 = -90.
  float NeedleAngle() {
    float y = needle->LocalEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  }
};

TEST_F(MetalDetectorTest, looking_ahead_it_is_silent_and_the_needle_rests) {
  Look(0.0f);
  StepSeconds(0.5);
  EXPECT_EQ(Beeps(), 0);
  // The coin is in range here, so it is the view direction alone that keeps the needle at its
  // lowest angle.
  EXPECT_NEAR(NeedleAngle(), -90.0f, 1e-3f);
  EXPECT_NEAR(needle->LocalEulerAngles().x, 10.0f, 1e-3f);  // its other angles are kept
}

TEST_F(MetalDetectorTest, looking_down_near_metal_it_beeps_once_per_approach_and_the_needle_swings_with_the_distance) {
  // Guards the rest of the test: without the coin registered through the icon event, silence would
  // say nothing about the viewing angle or the distance.
  ASSERT_EQ(detector->CurrentMetalDetectables().size(), 1u);
  Look(50.0f);
  StepSeconds(0.5);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_TRUE(detector->Detecting());
  // The needle follows -90 + 180 * (1 - distance / maximum). With 2.5 of 5 that is -90 + 180 * 0.5
  // = 0.
  EXPECT_NEAR(NeedleAngle(), 0.0f, 1e-3f);  // 2.5 of 5: half way

  Find("Coin").transform().SetPosition({1.0f, 0.0f, 0.0f});
  StepSeconds(0.2);
  EXPECT_NEAR(NeedleAngle(), 54.0f, 1e-3f);  // nearer, higher: -90 + 180 * 0.8
  EXPECT_EQ(Beeps(), 1);

  // At 3 units the coin is still within detectMaxDistance, yet detecting must already have ended.
  // That is what allows a second beep when the coin comes back to 2.
  Find("Coin").transform().SetPosition({3.0f, 0.0f, 0.0f});
  StepSeconds(0.2);
  EXPECT_FALSE(detector->Detecting());
  Find("Coin").transform().SetPosition({2.0f, 0.0f, 0.0f});
  StepSeconds(0.2);
  EXPECT_EQ(Beeps(), 2);  // a new approach
}

TEST_F(MetalDetectorTest, used_metal_no_longer_counts) {
  // The coin stays on the icon list and within reach. Disabling its Interactable is the only
  // change, so the detector has to look at that state and not just at the list.
  On<Game::Interaction::Interactable>("Coin").SetEnabled(false);
  Look(50.0f);
  StepSeconds(0.5);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_NEAR(NeedleAngle(), -90.0f, 1e-3f);
}

TEST_F(MetalDetectorTest, dropping_it_stops_the_beep_and_the_next_grab_beeps_again) {
  Look(50.0f);
  StepSeconds(0.3);
  Grabbed().OnDrop.Raise();
  // Checked with no step in between, so the drop handler itself has to clear the state instead of
  // leaving it to the next update.
  EXPECT_FALSE(detector->Detecting());
  StepSeconds(0.3);
  EXPECT_EQ(Beeps(), 1);
  // Neither the view nor the coin has moved, so the second beep can come only from the drop having
  // ended the first detection.
  Grabbed().OnGrab.Raise();
  StepSeconds(0.3);
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(MetalDetectorTest, metal_the_icons_no_longer_list_is_forgotten) {
  // The same anchor that was added is removed, and the list must be empty at once, without a step.
  icons.OnRemoveInteractable.Raise(&anchor);
  EXPECT_TRUE(detector->CurrentMetalDetectables().empty());
}

}  // namespace
}  // namespace Orvalis::Testing
