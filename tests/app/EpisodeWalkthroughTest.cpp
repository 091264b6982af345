// The episode level's walkthroughs, played as `brask play --script` plays them, on the demo's
// shared files: the way through its first rooms, from the ground floor up the ladder to the study,
// checked against the game's own state as the script reaches each step.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "EpisodeSceneTest.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/CharacterController.h"
#include "player/hands/IItemsGrabber.h"
#include "player/movement/IPlayerMovement.h"
#include "player/Player.h"
#include "support/TempFolder.h"

namespace {

using Orvalis::Game::Interaction::InteractableOpenClose;

class EpisodeWalkthroughTest : public brask::testing::EpisodeSceneTest {
 protected:
  bool Reached(const std::string& text) const { return FindLine("script: walkthrough: " + text) != std::string::npos; }
};

TEST_F(EpisodeWalkthroughTest, the_first_rooms_walkthrough_takes_the_key_climbs_the_ladder_and_unlocks_the_study) {
  bool keyCarriedToTheLadder = false, climbed = false, studyShutOnTheLanding = false;
  float feetOnTheGround = 100.0f, feetOnTheLanding = 100.0f;
  ASSERT_TRUE(PlayWalkthrough("first-rooms.txt", [&] {
    if (Reached("taking the key") && !Reached("to the ladder")) feetOnTheGround = std::min(feetOnTheGround, FeetHeight());
    if (Reached("to the ladder") && !Reached("climbing through the hatch"))
      keyCarriedToTheLadder |= Carrying() && Open("WorkshopDoor") && Open("Drawer");
    if (Reached("climbing through the hatch") && !Reached("across the landing")) climbed |= ThePlayer()->Climbing();
    if (Reached("across the landing") && !Reached("unlocking the study")) {
      feetOnTheLanding = std::min(feetOnTheLanding, FeetHeight());
      studyShutOnTheLanding |= !Open("StudyDoor") && !ThePlayer()->Climbing();
    }
  }));
  EXPECT_NEAR(feetOnTheGround, 0.0f, 0.1f);
  EXPECT_TRUE(keyCarriedToTheLadder);
  EXPECT_TRUE(climbed);
  EXPECT_NEAR(feetOnTheLanding, 3.2f, 0.1f) << "the landing's floor is the slab's top";
  EXPECT_TRUE(studyShutOnTheLanding);
  EXPECT_TRUE(Open("StudyDoor"));
  EXPECT_TRUE(Carrying());
  EXPECT_NE(FindLine("Message: Welcome, guest. The house keeps its secrets well", FindLine("walkthrough: reading the letter")),
            std::string::npos)
      << log.Text();
  // Every file the level names is found, its own or the demo's.
  for (const auto& line : log.Lines())
    if (line.level > Engine::LogLevel::Info) ADD_FAILURE() << line.text;
}

// Without the key in hand the study door answers with its message and stays shut.
TEST_F(EpisodeWalkthroughTest, the_study_stays_locked_to_a_player_who_left_the_key_in_the_drawer) {
  std::ifstream in(levelFolder + "/walkthroughs/first-rooms.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string press = "key down E\nwait 1\nkey up E\n";
  const size_t at = text.find(press, text.find("log walkthrough: taking the key\n"));
  ASSERT_NE(at, std::string::npos);
  text.replace(at, press.size(), "wait 2\n");
  Engine::Testing::TempFolder folder;
  const std::string script = (folder / "no-key.txt").string();
  std::ofstream(script) << text;
  ASSERT_TRUE(PlayScript(script));
  EXPECT_FALSE(Carrying());
  EXPECT_FALSE(Open("StudyDoor"));
  EXPECT_NE(FindLine("Message: The study is locked", FindLine("walkthrough: unlocking the study")), std::string::npos)
      << log.Text();
  EXPECT_EQ(FindLine("Message: Welcome, guest"), std::string::npos) << log.Text();
}

}  // namespace
