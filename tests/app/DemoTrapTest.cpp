// The demo's trap button in both control schemes: a short game in training (the guard leaves the
// player alone) where the player, standing where the game starts, presses it once. The scheme is
// chosen before the game starts: a change of scheme during a life leaves the trap button as it was.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoSceneTest.h"
#include "interaction/traps/Trap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "player/traps/ITrapSpawner.h"
#include "player/traps/PlayerTrapMaker.h"
#include "support/TempFolder.h"

namespace {

using Orvalis::Game::Interaction::Weapons::Trap;
using Orvalis::Game::Player::PlayerTrapMaker;

struct TrapButtonCase {
  std::string name;
  std::string toScheme;  // script lines that switch to the scheme before the game starts
  std::string press;     // script lines that press its trap button
};
void PrintTo(const TrapButtonCase& c, std::ostream* out) { *out << c.name; }

class DemoTrapButtonTest : public brask::testing::DemoSceneTest, public ::testing::WithParamInterface<TrapButtonCase> {};

TEST_P(DemoTrapButtonTest, one_press_sets_the_start_trap_on_the_floor_ahead_and_the_button_then_offers_a_video) {
  Engine::Testing::TempFolder folder;
  const std::string script = (folder / "trap.txt").string();
  std::ofstream(script) << "wait 420\npress MainMenu/Header/Play\nwait 60\npress PlayMenu/Header/Difficulty/Ghost\nwait 10\n"
                        << GetParam().toScheme
                        << "press PlayMenu/Header/Play\nwait 90\npress GameInputControllerManager/SkipCanvas/Skip/Button\n"
                           "wait 250\nlog walkthrough: setting a trap\n"
                        << GetParam().press << "wait 30\n";
  int stockBefore = -1;
  ASSERT_TRUE(PlayScript(script, [&] {
    auto* maker = runtime.FindObjectOfType<PlayerTrapMaker>();
    if (maker && maker->CurrentTrapSpawner() && FindLine("walkthrough: setting a trap") == std::string::npos)
      stockBefore = maker->CurrentTrapSpawner()->TrapAmount();
  }));

  EXPECT_EQ(stockBefore, 1) << "a game starts with one trap";
  const std::vector<Trap*> traps = runtime.FindObjectsOfType<Trap>();
  ASSERT_EQ(traps.size(), 1u) << log.Text();
  // The player stands at the origin facing north; the trap lies 0.9 m ahead, just above the cement.
  const glm::vec3 at = traps[0]->transform().Position();
  EXPECT_NEAR(at.x, 0.0f, 0.05f);
  EXPECT_NEAR(at.y, 0.1f, 0.02f);
  EXPECT_NEAR(at.z, 0.9f, 0.1f);
  EXPECT_FALSE(traps[0]->Broken());
  auto* maker = runtime.FindObjectOfType<PlayerTrapMaker>();
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(maker->CurrentTrapSpawner()->TrapAmount(), 0);
  EXPECT_EQ(maker->CurrentButtonAction(), PlayerTrapMaker::ButtonAction::VideoForTrap);
  for (const auto& line : log.Lines())
    if (line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text;
}

INSTANTIATE_TEST_SUITE_P(Schemes, DemoTrapButtonTest,
                         ::testing::Values(TrapButtonCase{"keys", "", "key down T\nwait 1\nkey up T\n"},
                                           TrapButtonCase{"touches", "key down F1\nkey up F1\nwait 30\n",
                                                          "press GameInputControllerManager/InputCanvas/Mobile/Trap\n"}));

}  // namespace
