// The demo's walkthroughs of whole games, played as `brask play --script` plays them, with the
// key moments on the way checked against the game's own state as the script reaches them.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoSceneTest.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "support/TempFolder.h"
#include "world/puzzles/EnterCodeView.h"

namespace {

using Orvalis::Game::Interaction::InteractableOpenClose;

class GameWalkthroughTest : public brask::testing::DemoSceneTest {
 protected:
  // The open-close interactable of the game scene's object of that name; null outside a game.
  InteractableOpenClose* OpenClose(const std::string& name) {
    for (auto* openClose : runtime.FindObjectsOfType<InteractableOpenClose>())
      if (openClose->gameObject().Name() == name) return openClose;
    return nullptr;
  }
  bool Open(const std::string& name) {
    InteractableOpenClose* openClose = OpenClose(name);
    return openClose && openClose->IsOpen();
  }
  bool Carrying() {
    auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::IPlayer>();
    return player && player->ItemsGrabber() && player->ItemsGrabber()->CarryingItem();
  }
  bool Achieved(const std::string& event) {
    auto* events = MainService<Orvalis::CheckableEvents::ICheckableEventsProvider>();
    return events && events->GetCheckableEvent(event)->Achieved();
  }
  // Whether the script's log line `text` has been written.
  bool Reached(const std::string& text) const { return FindLine("script: walkthrough: " + text) != std::string::npos; }
};

TEST_F(GameWalkthroughTest, the_winning_walkthrough_opens_its_way_carries_the_fuse_out_sets_the_levers_dials_the_code_and_ends_on_the_credits) {
  bool drawerOpenBeforeTheFuse = false, carriedThroughTheDoor = false, gateShutBeforeTheFuse = false;
  bool carriedToTheBox = false, gateOpenAtTheExit = false, carrying = false;
  bool leversSetBeforeTheirPull = false, leversSetAtTheGate = false, codeEnteredAtTheGate = false;
  bool playedOnEasy = false, playedOnAnother = false;
  ASSERT_TRUE(PlayWalkthrough("complete-the-game.txt", [&] {
    // The difficulty the play menu preselects, with a guard that can catch.
    if (Reached("through the door") && !Reached("back to the menu")) {
      const auto mode = GameSettings()->DifficultyMode();
      (mode == Orvalis::Data::DifficultyMode::Easy ? playedOnEasy : playedOnAnother) = true;
    }
    if (Reached("taking the fuse") && !Reached("to the door")) drawerOpenBeforeTheFuse |= Open("Drawer");
    if (Reached("through the door") && !Reached("dropping the fuse")) {
      carriedThroughTheDoor |= Open("Door") && Carrying();
      gateShutBeforeTheFuse |= !Open("Gate");
    }
    // The drop begins in the frame that writes its line: what counts is the frame before.
    if (Reached("dropping the fuse") && !Reached("to the gate")) carriedToTheBox |= carrying;
    carrying = Carrying();
    if (Reached("to the gate") && !Reached("pulling the levers")) leversSetBeforeTheirPull |= Achieved("LeversSet");
    if (Reached("opening the gate") && !Reached("out through the exit")) {
      leversSetAtTheGate |= Achieved("LeversSet");
      codeEnteredAtTheGate |= Achieved("GateCodeEntered");
    }
    if (Reached("out through the exit") && !Reached("back to the menu")) gateOpenAtTheExit |= Open("Gate");
  }));
  EXPECT_TRUE(drawerOpenBeforeTheFuse);
  EXPECT_TRUE(carriedThroughTheDoor);
  EXPECT_TRUE(gateShutBeforeTheFuse);
  EXPECT_TRUE(carriedToTheBox);
  EXPECT_TRUE(gateOpenAtTheExit);
  EXPECT_FALSE(leversSetBeforeTheirPull);
  EXPECT_TRUE(leversSetAtTheGate);
  EXPECT_TRUE(codeEnteredAtTheGate);

  // The sequence's own ending follows the exit: the credits, the end screen, the menu again.
  const size_t exit = FindLine("walkthrough: out through the exit");
  const size_t credits = FindLine("End of game: the credits roll", exit);
  const size_t menu = FindLine("Loaded scene is Menu", credits);
  EXPECT_NE(exit, std::string::npos) << log.Text();
  EXPECT_NE(credits, std::string::npos) << log.Text();
  EXPECT_NE(menu, std::string::npos) << log.Text();
  EXPECT_TRUE(playedOnEasy);
  EXPECT_FALSE(playedOnAnother);
  EXPECT_EQ(FindLine("PlayerDead"), std::string::npos) << "the guard never catches this walk";
  EXPECT_EQ(FindLine("Music: playlist 'Chase'"), std::string::npos) << "nor sees the player";
  for (const auto& line : log.Lines())
    if (line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text;
}

// The code lock on its own: the note pinned in the north room shows this game's drawn code, the
// keypad beside the gate shows its wheels only when used and takes the code dialled on them; the
// gate itself stays shut, its fuse and levers still wanting.
TEST_F(GameWalkthroughTest, the_code_read_on_the_note_and_dialled_on_the_keypad_unlocks_the_gate_s_lock) {
  bool enteredBeforeDialling = false, wheelsShownBeforeTheKeypad = false, wheelsShownAtTheKeypad = false;
  ASSERT_TRUE(PlayWalkthrough("enter-the-gate-code.txt", [&] {
    const bool wheels = !runtime.FindObjectsOfType<Orvalis::Game::Puzzles::KeyCodeInput>().empty();
    if (!Reached("using the keypad")) wheelsShownBeforeTheKeypad |= wheels;
    if (Reached("dialling")) wheelsShownAtTheKeypad |= wheels;
    if (!Reached("dialling")) enteredBeforeDialling |= Achieved("GateCodeEntered");
  }));
  EXPECT_FALSE(wheelsShownBeforeTheKeypad);
  EXPECT_TRUE(wheelsShownAtTheKeypad);
  EXPECT_FALSE(enteredBeforeDialling);
  EXPECT_TRUE(Achieved("GateCodeEntered"));
  const size_t drawn = FindLine("Código de gate: ");
  ASSERT_NE(drawn, std::string::npos) << log.Text();
  const std::string code = log.Lines()[drawn].text.substr(log.Lines()[drawn].text.rfind(' ') + 1);
  EXPECT_EQ(code.size(), 3u);
  const size_t read = FindLine("Message: " + code, FindLine("walkthrough: reading the note"));
  EXPECT_LT(read, FindLine("walkthrough: back to the start")) << log.Text();
  EXPECT_NE(FindLine("Message: The keypad clicks: the gate is unlocked", FindLine("walkthrough: dialling")),
            std::string::npos)
      << log.Text();
  EXPECT_FALSE(Open("Gate"));
  for (const auto& line : log.Lines())
    if (line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text;
}

// Carried past the fuse box the fuse powers nothing: only a fuse dropped into it does.
TEST_F(GameWalkthroughTest, the_winning_walkthrough_without_its_drop_finds_the_gate_without_power) {
  std::ifstream in(DemoFolder() + "/walkthroughs/complete-the-game.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string drop = "key down Q\nwait 1\nkey up Q\n";
  const size_t at = text.find(drop);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, drop.size(), "wait 2\n");
  Engine::Testing::TempFolder folder;
  const std::string script = (folder / "no-drop.txt").string();
  std::ofstream(script) << text;
  bool carriedAtTheGate = false;
  ASSERT_TRUE(PlayScript(script, [&] {
    if (Reached("opening the gate") && !Reached("out through the exit")) carriedAtTheGate |= Carrying();
  }));
  EXPECT_TRUE(carriedAtTheGate);
  EXPECT_FALSE(Open("Gate"));
  EXPECT_NE(FindLine("Message: The gate has no power", FindLine("walkthrough: opening the gate")), std::string::npos)
      << log.Text();
  EXPECT_EQ(FindLine("End of game: the credits roll"), std::string::npos) << log.Text();
}

// The cupboard of the north room has two doors behind one interactable: one use opens both.
TEST_F(GameWalkthroughTest, opening_the_cupboard_swings_both_its_doors_open_at_one_use) {
  bool closedBefore = true;
  int usesOfALeaf = 0;
  std::vector<Engine::Subscription> uses;
  ASSERT_TRUE(PlayWalkthrough("open-the-cupboard.txt", [&] {
    if (uses.empty() && OpenClose("LeafWest") && OpenClose("LeafEast"))
      for (const char* leaf : {"LeafWest", "LeafEast"})
        uses.push_back(OpenClose(leaf)->OnInteract.Add([&] { ++usesOfALeaf; }));
    if (!Reached("opening the cupboard")) closedBefore &= !Open("LeafWest") && !Open("LeafEast");
  }));
  EXPECT_TRUE(closedBefore);
  EXPECT_TRUE(Open("LeafWest"));
  EXPECT_TRUE(Open("LeafEast"));
  EXPECT_EQ(usesOfALeaf, 2) << "each leaf used once";
  EXPECT_NE(FindLine("Message: Nothing but dust on its shelf", FindLine("walkthrough: opening the cupboard")), std::string::npos)
      << log.Text();
}

}  // namespace
