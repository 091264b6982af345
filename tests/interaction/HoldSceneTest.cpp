// A hold-to-use lock in front of the demo's real player: the crosshair selects it, the hands
// interact, and turning the camera away abandons the hold.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/Selectable.h"
#include "interaction/kinds/InteractableHoldTime.h"
#include "platform/render/Camera.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/layout/RectTransform.h"
#include "player/hands/IItemsInteractor.h"
#include "player/hands/IItemsSelector.h"
#include "player/PlayerScene.h"

namespace Orvalis::Testing {

// Shared by the tests of this program, which is why BuildLock clears it first.
extern std::vector<std::string> journal;

namespace {

struct HoldSceneTest : PlayerScene {
  FakeCanvasRoot canvasRoot;
  Engine::Image& image = Add<Engine::Image>();
  Engine::Scene* lockScene = nullptr;
  Game::Interaction::InteractableHoldTime* lock = nullptr;

  // The canvas is bound before the player is built. The lock comes after, because its place is
  // computed from the finished camera: one unit along the lens's forward direction, under the
  // crosshair.
  void BuildLock() {
    journal.clear();
    canvasRoot.holdingImage = &image;
    canvasRoot.centerPoint = &Create("Crosshair").AddComponent<Engine::RectTransform>();
    services.Bind<Views::ICanvasRoot>().FromInstance(static_cast<Views::ICanvasRoot&>(canvasRoot));
    Build();
    Engine::Transform& lens = Camera().Camera()->transform();
    const glm::vec3 front = lens.Position() + lens.Forward() * 1.0f;
    lockScene = &LoadSceneJson(fmt::format(R"({{"objects": [{{"name": "Lock", "position": [{}, {}, {}], "components": [
        {{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}}, {{"type": "Selectable", "itemName": "lock"}},
        {{"type": "InteractableHoldTime", "audioName": "Saw"}}, {{"type": "JournalResponse", "label": "cut"}}]}}]}})",
                                           front.x, front.y, front.z),
                               "Lock");
    Step();
    lock = lockScene->GetRootGameObjects().front()->GetComponent<Game::Interaction::InteractableHoldTime>();
    // The selector starts once the lock exists and gets one step to find it.
    player->ItemsSelector()->Begin();
    Step();
  }
  Game::Player::IItemsInteractor& Hands() { return *player->ItemsInteractor(); }
  // Sets the interactable by hand, so the press does not depend on what the selector has found.
  void Press() {
    Hands().SetCurrentInteractable(lock);
    Hands().DoInteract({}).Forget();
  }
  // A quarter turn takes the lock out of view; the half second gives the rig time to turn and the
  // selector time to notice.
  void TurnAway() {
    Rig().SetDesiredRotation({90.0f, 0.0f});
    StepSeconds(0.5);
  }
};

TEST_F(HoldSceneTest, looking_away_mid_hold_empties_the_image_stops_the_sound_and_runs_nothing) {
  BuildLock();
  ASSERT_NE(player->ItemsSelector()->ItemSelected(), nullptr) << log.Text();
  Press();
  StepSeconds(2.0);
  // Two seconds are 0.4 of the default five, so the fill is well above this bound.
  EXPECT_GT(image.FillAmount(), 0.3f);
  TurnAway();
  EXPECT_EQ(player->ItemsSelector()->ItemSelected(), nullptr);
  EXPECT_EQ(image.FillAmount(), 0.0f);
  EXPECT_EQ(audio->stopped3D, std::vector<std::string>{"Saw"});
  // Passes the moment at which the hold would have finished, so a fill still running would write
  // to the journal.
  StepSeconds(4.0);
  EXPECT_TRUE(journal.empty());
}

TEST_F(HoldSceneTest, a_hold_kept_on_the_lock_runs_its_responses_when_the_image_is_full) {
  BuildLock();
  Press();
  StepSeconds(4.9);
  EXPECT_TRUE(journal.empty());
  // 4.9 s plus 0.2 s crosses the default holding time of 5 s.
  StepSeconds(0.2);
  EXPECT_EQ(journal, (std::vector<std::string>{"cut", "cut done"}));
  EXPECT_EQ(image.FillAmount(), 0.0f);
}

}  // namespace
}  // namespace Orvalis::Testing
