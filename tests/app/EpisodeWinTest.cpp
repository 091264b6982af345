// The episode level's winning walkthrough, played as `brask play --script` plays it: each of the
// way out's locks checked as the script reaches it, from the menu to the front door and the credits.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "DemoSceneTest.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "player/IPlayer.h"
#include "player/Player.h"
#include "support/TempFolder.h"
#include "world/puzzles/EnterCodeView.h"

namespace {

using Orvalis::Game::Interaction::InteractableOpenClose;

class EpisodeWinTest : public brask::testing::DemoSceneTest {
 protected:
  EpisodeWinTest() {
    levelFolder = std::string(BRASK_SOURCE_DIR) + "/levels/episode";
    localization.LoadFolders({levelFolder, DemoFolder()});
  }

  bool Open(const std::string& name) {
    for (auto* openClose : runtime.FindObjectsOfType<InteractableOpenClose>())
      if (openClose->gameObject().Name() == name) return openClose->IsOpen();
    return false;
  }
  bool Achieved(const std::string& event) {
    auto* events = MainService<Orvalis::CheckableEvents::ICheckableEventsProvider>();
    return events && events->GetCheckableEvent(event)->Achieved();
  }
  // Where the player stands; far east of the house outside a game.
  float PlayerX() {
    auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::Player>();
    return player ? player->transform().Position().x : 100.0f;
  }
  bool Reached(const std::string& text) const { return FindLine("script: walkthrough: " + text) != std::string::npos; }
  // This game's front-door code, as the log shows it drawn.
  std::string DrawnCode() const {
    const size_t drawn = FindLine("Código de frontdoor: ");
    if (drawn == std::string::npos) return "";
    const std::string& line = log.Lines()[drawn].text;
    return line.substr(line.rfind(' ') + 1);
  }
  // The winning walkthrough with one step's input left out.
  std::string Without(const std::string& step, const std::string& input) {
    std::ifstream in(levelFolder + "/walkthroughs/complete-the-game.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(input, text.find("log walkthrough: " + step + "\n"));
    if (at == std::string::npos) return "";
    text.replace(at, input.size(), "wait 2\n");
    const std::string script = (folder / "changed.txt").string();
    std::ofstream(script) << text;
    return script;
  }
  Engine::Testing::TempFolder folder;
};

TEST_F(EpisodeWinTest, the_winning_walkthrough_reads_the_code_dials_it_and_leaves_by_the_front_door) {
  bool doorShutBeforeTheCode = true, wheelsBeforeTheKeypad = false, wheelsAtTheKeypad = false;
  bool outsideWhileShut = false;
  ASSERT_TRUE(PlayWalkthrough("complete-the-game.txt", [&] {
    const bool wheels = !runtime.FindObjectsOfType<Orvalis::Game::Puzzles::KeyCodeInput>().empty();
    if (!Reached("using the keypad")) wheelsBeforeTheKeypad |= wheels;
    if (Reached("dialling") && !Reached("to the front door")) wheelsAtTheKeypad |= wheels;
    if (!Reached("opening the front door")) doorShutBeforeTheCode &= !Open("FrontDoor");
    if (!Open("FrontDoor")) outsideWhileShut |= PlayerX() < -10.1f;
  }));
  EXPECT_FALSE(wheelsBeforeTheKeypad);
  EXPECT_TRUE(wheelsAtTheKeypad);
  EXPECT_TRUE(doorShutBeforeTheCode);
  EXPECT_FALSE(outsideWhileShut) << "the front wall and its door hold the player in";

  // The telegram shows the code drawn for this game; the keypad takes it once dialled.
  const std::string code = DrawnCode();
  ASSERT_EQ(code.size(), 3u) << log.Text();
  const size_t read = FindLine("Message: " + code, FindLine("walkthrough: reading the telegram"));
  EXPECT_LT(read, FindLine("walkthrough: to the keypad")) << log.Text();
  const size_t unlocked = FindLine("Message: The keypad clicks: the front door is unlocked", FindLine("walkthrough: dialling"));
  EXPECT_LT(unlocked, FindLine("walkthrough: to the front door")) << log.Text();

  // Out on the porch the game is won: the credits, the end screen, the menu again.
  const size_t porch = FindLine("walkthrough: out onto the porch");
  const size_t credits = FindLine("End of game: the credits roll", porch);
  EXPECT_NE(porch, std::string::npos) << log.Text();
  EXPECT_NE(credits, std::string::npos) << log.Text();
  EXPECT_NE(FindLine("Loaded scene is Menu", credits), std::string::npos) << log.Text();
  for (const auto& line : log.Lines())
    if (line.level > Engine::LogLevel::Info) ADD_FAILURE() << line.text;
}

// Without its code the front door answers with its message and stays shut: the game is not won.
TEST_F(EpisodeWinTest, the_front_door_stays_locked_to_a_player_who_never_used_the_keypad) {
  const std::string script = Without("using the keypad", "key down E\nwait 1\nkey up E\n");
  ASSERT_FALSE(script.empty());
  ASSERT_TRUE(PlayScript(script));
  EXPECT_FALSE(Achieved("FrontDoorCodeEntered"));
  EXPECT_FALSE(Open("FrontDoor"));
  EXPECT_NE(FindLine("Message: The front door is locked; its keypad waits for a code", FindLine("walkthrough: opening the front door")),
            std::string::npos)
      << log.Text();
  EXPECT_EQ(FindLine("End of game: the credits roll"), std::string::npos) << log.Text();
}

}  // namespace
