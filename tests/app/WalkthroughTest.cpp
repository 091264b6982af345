// The demo's walkthroughs of the hands, played as `brask play --script` plays them: the player
// walks to the fuse on the drawer, takes it, carries it east and drops it, once with keys and
// mouse and once with touches.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoSceneTest.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "interaction/items/IGrabbable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"

namespace {

struct WalkthroughCase {
  std::string script;
  std::string scheme;  // the scheme current at the end
};
void PrintTo(const WalkthroughCase& c, std::ostream* out) { *out << c.script; }

class WalkthroughTest : public brask::testing::DemoSceneTest, public ::testing::WithParamInterface<WalkthroughCase> {};

TEST_P(WalkthroughTest, takes_the_fuse_from_the_drawer_carries_it_east_and_drops_it) {
  Engine::Ref<Engine::Transform> carried;  // the item in the hands, once taken
  bool carriedToTheEast = false;
  ASSERT_TRUE(PlayWalkthrough(GetParam().script, [&] {
    auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::IPlayer>();
    Orvalis::Game::Player::IItemsGrabber* hands = player ? player->ItemsGrabber() : nullptr;
    if (!hands || !hands->CarryingItem()) return;
    if (!carried) carried = &dynamic_cast<Engine::Component&>(*hands->CurrentItem()).transform();
    if (carried && carried->Position().x > -0.5f) carriedToTheEast = true;
  }));

  // The interact control shows once the fuse is in sight, the drop control while it is held.
  const size_t inSight = FindLine("ACTIVAR Interact", FindLine("walkthrough: turning north"));
  const size_t taking = FindLine("walkthrough: taking the fuse", inSight);
  const size_t held = FindLine("ACTIVAR Drop", taking);
  const size_t dropping = FindLine("walkthrough: dropping it", held);
  const size_t dropped = FindLine("DESACTIVAR Drop", dropping);
  EXPECT_NE(inSight, std::string::npos) << log.Text();
  EXPECT_NE(held, std::string::npos) << log.Text();
  EXPECT_NE(dropped, std::string::npos) << log.Text();
  // Nothing goes wrong on the way, the first run's language pick included.
  for (const auto& line : log.Lines())
    if (line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text;

  ASSERT_TRUE(carried) << "the fuse was never taken\n" << log.Text();
  EXPECT_TRUE(carriedToTheEast);
  auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::IPlayer>();
  EXPECT_FALSE(player->ItemsGrabber()->CarryingItem());
  // On the cement, in front of the player two metres east of the drawer (x = -2).
  const glm::vec3 rest = carried->Position();
  EXPECT_GT(rest.x, -0.5f);
  EXPECT_NEAR(rest.y, 0.05f, 0.03f);  // half the fuse's height above the floor
  EXPECT_EQ(carried->Parent(), nullptr) << "the fuse was let go of";

  auto* manager = runtime.FindObjectOfType<Orvalis::Game::Input::IGameInputControllerManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(dynamic_cast<Engine::Component&>(*manager->GameInputController()).gameObject().Name(),
            GetParam().scheme);
}

INSTANTIATE_TEST_SUITE_P(Schemes, WalkthroughTest,
                         ::testing::Values(WalkthroughCase{"fuse-with-keys.txt", "PC"},
                                           WalkthroughCase{"fuse-with-touches.txt", "Mobile"}));

}  // namespace
