// The episode's first rooms played on touch controls by its walkthrough, frame by frame: the touch
// scheme chosen, the stick sized in the pause screen's settings, and the way from the hall up the
// ladder to the study walked by the stick, looked by drags and used by the hand button.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "EpisodeSceneTest.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameMovementInputView.h"
#include "input/schemes/GameInputControllerMobile.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/layout/RectTransform.h"
#include "player/Player.h"
#include "player/hands/IItemsGrabber.h"
#include "player/movement/IPlayerMovement.h"

namespace {

using Orvalis::Game::Interaction::InteractableOpenClose;

class EpisodeTouchWalkthroughTest : public brask::testing::EpisodeSceneTest {
 protected:
  Orvalis::Game::Input::IGameInputController* Scheme() {
    auto* manager = MainService<Orvalis::Game::Input::IGameInputControllerManager>();
    return manager ? manager->GameInputController() : nullptr;
  }
  bool OnTouches() { return dynamic_cast<Orvalis::Game::Input::GameInputControllerMobile*>(Scheme()) != nullptr; }
  float StickSize() {
    auto* scheme = Scheme();
    auto* stick = scheme ? scheme->MovementInput() : nullptr;
    return stick && stick->RectTransform() ? stick->RectTransform()->SizeDelta().x : 0.0f;
  }
  bool Reached(const std::string& text) const { return FindLine("script: walkthrough: " + text) != std::string::npos; }
  bool Between(const std::string& from, const std::string& to) const { return Reached(from) && !Reached(to); }
};

TEST_F(EpisodeTouchWalkthroughTest, the_first_rooms_are_played_by_the_stick_drags_and_the_hand_button) {
  bool keysBeforeTheSwitch = false, touchesFromTheSwitch = true, pausedForTheSettings = false;
  bool doorShutBeforeItsTouch = true, keyCarriedToTheLadder = false, climbed = false, studyShutOnTheLanding = false;
  float stickBeforeTheSetting = 0.0f, feetOnTheLanding = 100.0f;
  ASSERT_TRUE(PlayWalkthrough("first-rooms-by-touch.txt", [&] {
    if (Between("skipping the introduction", "switching to touches")) keysBeforeTheSwitch |= !OnTouches() && Scheme();
    if (Reached("pausing")) touchesFromTheSwitch &= OnTouches();
    if (Between("pausing", "a larger stick")) stickBeforeTheSetting = StickSize();
    if (Between("a larger stick", "continuing")) pausedForTheSettings |= Engine::Time::TimeScale() == 0.0f;
    if (Between("east to the workshop door", "opening the workshop door")) doorShutBeforeItsTouch &= !Open("WorkshopDoor");
    if (Between("to the ladder", "climbing through the hatch"))
      keyCarriedToTheLadder |= Carrying() && Open("WorkshopDoor") && Open("Drawer");
    if (Between("climbing through the hatch", "across the landing")) climbed |= ThePlayer()->Climbing();
    if (Between("across the landing", "unlocking the study")) {
      feetOnTheLanding = std::min(feetOnTheLanding, FeetHeight());
      studyShutOnTheLanding |= !Open("StudyDoor") && !ThePlayer()->Climbing();
    }
  }));
  EXPECT_TRUE(keysBeforeTheSwitch);
  EXPECT_TRUE(touchesFromTheSwitch);
  EXPECT_TRUE(pausedForTheSettings);
  // The pause screen's slider, from the middle of 0.5..1.5 a quarter of its width right, sizes the
  // stick 400 units a unit of its value.
  EXPECT_LT(stickBeforeTheSetting, 400.0f) << "the touch stick as the level draws it";
  EXPECT_NEAR(StickSize(), 500.0f, 5.0f);
  EXPECT_TRUE(doorShutBeforeItsTouch);
  EXPECT_TRUE(keyCarriedToTheLadder);
  EXPECT_TRUE(climbed);
  EXPECT_NEAR(feetOnTheLanding, 3.2f, 0.1f);
  EXPECT_TRUE(studyShutOnTheLanding);
  EXPECT_TRUE(Open("StudyDoor"));
  EXPECT_TRUE(Carrying());
  EXPECT_NE(FindLine("Message: Welcome, guest. The house keeps its secrets well", FindLine("walkthrough: reading the letter")),
            std::string::npos)
      << log.Text();
  for (const auto& line : log.Lines())
    if (line.level == Engine::LogLevel::Warning || line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text;
}

}  // namespace
