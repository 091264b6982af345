// brask controls: the demo's two control schemes as a script works them, and every control its
// walkthroughs press found by the path they name it with.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "PlayOutput.h"
#include "app/LevelControls.h"
#include "app/PlayCommand.h"

namespace brask::app {
namespace {

const std::filesystem::path kDemo = std::filesystem::path(BRASK_SOURCE_DIR) / "levels/demo";

// Returns the first scheme of that type, or null when there is none. The pointer leads into the
// given controls, so they must outlive it.
const LevelControls::Scheme* SchemeOfType(const LevelControls& controls, const std::string& type) {
  for (const auto& scheme : controls.schemes)
    if (scheme.type == type) return &scheme;
  return nullptr;
}

// The fallback text makes a missing action fail a comparison with a readable value instead of
// needing a check of its own.
std::string How(const LevelControls::Scheme& scheme, const std::string& action) {
  for (const auto& control : scheme.controls)
    if (control.action == action) return control.how;
  return "(none)";
}

TEST(LevelControls, the_demo_has_a_keyboard_scheme_and_a_touch_scheme_worked_as_a_script_does) {
  const LevelControls controls = ListControls(kDemo);
  EXPECT_TRUE(controls.problems.empty());
  ASSERT_EQ(controls.schemes.size(), 2u);
  const LevelControls::Scheme* pc = SchemeOfType(controls, "GameInputControllerPC");
  const LevelControls::Scheme* touch = SchemeOfType(controls, "GameInputControllerMobile");
  // ASSERT, because both pointers are dereferenced below.
  ASSERT_TRUE(pc && touch);
  EXPECT_EQ(pc->path, "GameInputControllerManager/InputCanvas/PC");
  EXPECT_EQ(How(*pc, "move"), "keys W A S D");
  EXPECT_EQ(How(*pc, "look"), "mouse");
  EXPECT_EQ(How(*pc, "interact"), "key E");
  EXPECT_EQ(How(*pc, "drop"), "key Q");
  EXPECT_EQ(How(*pc, "crouch"), "key C");
  EXPECT_EQ(How(*pc, "pause"), "key Escape");
  EXPECT_EQ(How(*touch, "interact"), "touch GameInputControllerManager/InputCanvas/Mobile/Interact");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: the
  // drag must be on something under the touch scheme, whichever control that is.
  EXPECT_EQ(How(*touch, "move").rfind("drag GameInputControllerManager/InputCanvas/Mobile/", 0), 0u)
      << How(*touch, "move");
  EXPECT_EQ(How(*touch, "look").rfind("drag GameInputControllerManager/InputCanvas/Mobile/", 0), 0u)
      << How(*touch, "look");
}

TEST(LevelControls, every_control_a_demo_walkthrough_presses_is_listed_by_its_path) {
  const LevelControls controls = ListControls(kDemo);
  std::set<std::string> listed;
  for (const auto& pressable : controls.pressables) listed.insert(pressable.path);
  int presses = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kDemo / "walkthroughs")) {
    std::ifstream script(entry.path());
    for (std::string line; std::getline(script, line);) {
      if (line.rfind("press ", 0) != 0) continue;
      ++presses;
      // Drops the six characters of "press ", so "press MainMenu/Header/Play" leaves
      // "MainMenu/Header/Play". The rest of the line must equal a listed path exactly; a trailing
      // space would fail it.
      const std::string path = line.substr(6);
      EXPECT_TRUE(listed.count(path)) << entry.path().filename() << ": " << path;
    }
  }
  // Without this the test would also pass if the scripts held no press lines at all.
  EXPECT_GT(presses, 20);
}

TEST(LevelControls, the_command_prints_the_schemes_and_refuses_a_missing_level) {
  brask::testing::PlayOutput o;
  ASSERT_EQ(Main({"controls", "--level", kDemo.string()}, o.out, o.err), 0) << o.Err();
  const std::string out = o.Out();
  EXPECT_NE(out.find("2 control schemes"), std::string::npos) << out;
  // The newlines at both ends pin the whole line, with its indent and column width, so a change to
  // the layout has to be made here too.
  EXPECT_NE(out.find("\n  interact                 key E\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n    MainMenu/Header/Play\n"), std::string::npos) << out;

  brask::testing::PlayOutput missing;
  // A level that is not there gives status 1; leaving out the option, below, gives 2.
  EXPECT_EQ(Main({"controls", "--level", (kDemo / "nowhere").string()}, missing.out, missing.err), 1);
  EXPECT_NE(missing.Err().find("level folder"), std::string::npos) << missing.Err();
  brask::testing::PlayOutput bare;
  EXPECT_EQ(Main({"controls"}, bare.out, bare.err), 2);
  EXPECT_NE(bare.Err().find("--level is required"), std::string::npos) << bare.Err();
}

}  // namespace
}  // namespace brask::app
