// The episode's tutorial played by its walkthrough, frame by frame: each prompt waits for its
// control, the workshop door stays out of use until its own step names and labels it, and the
// level is given back once the player walks into the workshop.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoSceneTest.h"
#include "interaction/InteractableOpenClose.h"
#include "interaction/Selectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "player/Player.h"

namespace {

using Orvalis::Game::Interaction::InteractableOpenClose;

class EpisodeTutorialTest : public brask::testing::DemoSceneTest {
 protected:
  EpisodeTutorialTest() {
    levelFolder = std::string(BRASK_SOURCE_DIR) + "/levels/episode";
    localization.LoadFolders({levelFolder, DemoFolder()});
  }

  InteractableOpenClose* Door() {
    for (auto* door : runtime.FindObjectsOfType<InteractableOpenClose>())
      if (door->gameObject().Name() == "WorkshopDoor") return door;
    return nullptr;
  }
  std::string DoorName() {
    InteractableOpenClose* door = Door();
    auto* selectable = door ? door->GetComponent<Orvalis::Game::Interaction::Selectable>() : nullptr;
    return selectable ? selectable->LocalizedName() : "";
  }
  bool Reached(const std::string& text) const { return FindLine("script: walkthrough: " + text) != std::string::npos; }
  bool Between(const std::string& from, const std::string& to) const { return Reached(from) && !Reached(to); }
};

TEST_F(EpisodeTutorialTest, the_tutorial_teaches_each_control_in_the_hall_and_gives_the_level_back_in_the_workshop) {
  bool doorUsableBeforeItsStep = false, doorUsableAtItsStep = false, crouched = false, stoodUp = false;
  std::string doorNameAtItsStep;
  ASSERT_TRUE(PlayWalkthrough("tutorial-first-play.txt", [&] {
    InteractableOpenClose* door = Door();
    auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::Player>();
    if (!door || !player) return;
    if (Between("walking forward", "standing up")) doorUsableBeforeItsStep |= door->Enabled();
    if (Between("crouching", "standing up")) crouched |= !player->IsStanding();
    if (Between("standing up", "to the workshop door")) stoodUp |= player->IsStanding();
    if (Between("to the workshop door", "opening the workshop door")) {
      doorUsableAtItsStep |= door->Enabled();
      doorNameAtItsStep = DoorName();
    }
  }));
  EXPECT_FALSE(doorUsableBeforeItsStep) << "the tutorial keeps the door shut until its step";
  EXPECT_TRUE(doorUsableAtItsStep);
  EXPECT_EQ(doorNameAtItsStep, "The workshop door");
  EXPECT_TRUE(crouched);
  EXPECT_TRUE(stoodUp);
  // The level is given back: the door open and usable, under its own name again.
  ASSERT_NE(Door(), nullptr);
  EXPECT_TRUE(Door()->IsOpen());
  EXPECT_TRUE(Door()->Enabled());
  EXPECT_EQ(DoorName(), "Open the door");

  // Each prompt comes only once the player has used the control the one before it asked for.
  const std::vector<std::pair<std::string, std::string>> prompts = {
      {"skipping the introduction", "Message: Walk: the stick, or W A S D"},
      {"walking forward", "Message: Look around: drag on the right, or move the mouse"},
      {"looking round", "Message: Crouch: the crouch button, or C"},
      {"crouching", "Message: Stand up: the stand-up button, or V"},
      {"standing up", "Message: Open the workshop door: look at it and use the hand, or E"},
      {"opening the workshop door", "Message: Stuck? The hints button, or H, opens the hints"},
      {"into the workshop", "Message: Tutorial completed: now find the way upstairs"}};
  size_t previous = 0;
  for (const auto& [step, prompt] : prompts) {
    const size_t stepAt = FindLine("script: walkthrough: " + step);
    const size_t promptAt = FindLine(prompt);
    ASSERT_NE(promptAt, std::string::npos) << prompt << "\n" << log.Text();
    EXPECT_GT(promptAt, stepAt) << prompt;
    EXPECT_GT(promptAt, previous) << prompt;
    previous = promptAt;
  }
  EXPECT_NE(FindLine("Tutorial: completed", previous), std::string::npos);
  // With the tutorial on, the objective title is not shown.
  EXPECT_EQ(FindLine("Transition title:"), std::string::npos);
  for (const auto& line : log.Lines())
    if (line.level == Engine::LogLevel::Warning || line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text;
}

}  // namespace
