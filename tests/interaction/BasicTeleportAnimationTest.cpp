// The simplest scripted player animation on the demo's player template: prepared and ended at
// once, at the player's own place or at the component's.
#include <gtest/gtest.h>

#include "flow/FlowDoubles.h"
#include "interaction/kinds/BasicTeleportAnimation.h"
#include "player/PlayerScene.h"

namespace Orvalis::Testing {
namespace {

// Only x and z of the expected place are compared, so its y has no effect on the result.
struct TeleportCase {
  bool usePlayerPosition;
  glm::vec3 endsAt;  // the body's x and z
  float facing;      // the body's yaw
};

struct BasicTeleportTest : PlayerScene, testing::WithParamInterface<TeleportCase> {
  FakeGameInputControllerManager inputs;
  FakeInputView pause, standUp, bendDown;
  Game::Interaction::BasicTeleportAnimation* teleport = nullptr;
  std::vector<Engine::Subscription> postures;

  BasicTeleportTest() {
    // The scheme holds plain pointers to the fixture's fakes, so what the animation does to these
    // controls is recorded where the test can read it.
    inputs.scheme.pauseGameInputView = &pause;
    inputs.scheme.standUpInputView = &standUp;
    inputs.scheme.bendDownInputView = &bendDown;
  }
};

TEST_P(BasicTeleportTest, prepares_and_ends_at_once_keeping_or_changing_the_place_with_posture_and_controls) {
  Build();
  // Connects the stand-up view's event to the player, so that forcing that control really makes
  // the player stand.
  postures.push_back(standUp.OnActionBegin.Add([this] { player->StandUp({}).Forget(); }));
  player->BendDown({}).Forget();
  StepSeconds(1.0);
  ASSERT_FALSE(player->IsStanding());
  // A yaw of 30 differs from the gate's 180, so the final facing shows which of the two places was
  // used.
  Controller().transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  {
    Engine::Runtime::ConstructionScope scope(runtime);
    Engine::GameObject& go = Create("Gate");
    go.transform().SetPosition({4.0f, 1.0f, 8.0f});
    go.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    teleport = &go.AddComponent<Game::Interaction::BasicTeleportAnimation>();
    teleport->Inject(player, &inputs, &time);
    teleport->SetUsePlayerPosition(GetParam().usePlayerPosition);
    teleport->SetFlags({.startStandup = true, .endStandup = true, .blockPlayerMoveOnStart = true,
                        .unblockPlayerMoveOnEnd = true, .unblockPlayerLookOnEnd = true});
  }
  Engine::Task<> play = teleport->Play({});
  // Checked right after the call, before any step: the preparation runs inside Play itself.
  EXPECT_TRUE(player->IsStanding());  // the forced stand-up of the preparation
  EXPECT_EQ(inputs.forceHides, 1);
  ASSERT_TRUE(StepUntil([&] { return play.IsCompleted(); }, 30));
  Step(30);
  EXPECT_NEAR(Body().x, GetParam().endsAt.x, 0.05f);
  EXPECT_NEAR(Body().z, GetParam().endsAt.z, 0.05f);
  EXPECT_NEAR(Controller().transform().EulerAngles().y, GetParam().facing, 0.5f);
  EXPECT_TRUE(player->CanMove());
  EXPECT_TRUE(player->CanLook());
  EXPECT_TRUE(player->CanBeCatched());
  // The forced hide is counted separately, so this list holds only the single show at the end.
  EXPECT_EQ(inputs.calls, std::vector<std::string>{"Show"});
  EXPECT_EQ(pause.calls, (std::vector<std::string>{"Hide", "Show"}));
}

// The first case stays at the origin facing 30; the second takes the gate's x, z and yaw: 4, 8 and
// 180.
INSTANTIATE_TEST_SUITE_P(Places, BasicTeleportTest,
                         testing::Values(TeleportCase{true, {0.0f, 0.0f, 0.0f}, 30.0f},
                                         TeleportCase{false, {4.0f, 0.0f, 8.0f}, 180.0f}));

}  // namespace
}  // namespace Orvalis::Testing
