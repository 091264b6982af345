// The player's body on the real controller: spawning, walking with the speed modifier, the
// constant fall, crouching under a low ceiling, climbing areas, knock-backs and pushes.
#include <cmath>

#include "platform/core/math/AnimationCurve.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "player/movement/IClimber.h"
#include "player/movement/ExternalMovesReceiver.h"
#include "player/movement/PlayerMovement.h"
#include "player/movement/PlayerMovementClimb.h"
#include "player/PlayerScene.h"

namespace Orvalis::Testing {
namespace {

using Game::Player::PlayerMovement;
using Game::Player::PlayerMovementClimb;

// Adds nothing to PlayerScene; TEST_F takes the suite's name from the class.
struct PlayerMovementSceneTest : PlayerScene {};

TEST_F(PlayerMovementSceneTest, spawns_standing_on_the_floor_without_movement_or_look_until_given_back) {
  int lives = 0;
  Engine::Subscription onLive;
  // Load rather than Build, which would already have spawned a player able to walk; this test
  // watches the very first start and spawn.
  Load();
  ASSERT_NE(player, nullptr);
  int killed = 0;
  // Subscribed before the first step, or the event of the first start would be missed. The counter
  // is declared ahead of the subscription and so outlives it.
  Engine::Subscription onKilled = player->OnKilledByEnemy.Add([&] { ++killed; });
  Step();
  EXPECT_EQ(killed, 1) << "the first start writes Alive false once";
  EXPECT_FALSE(player->Alive());
  EXPECT_FALSE(player->CanBeCatched());

  // At rest the body's centre is at 0.6 plus the skin width. Starting at 0.7 leaves a small gap,
  // so hovering and having landed can be told apart below.
  spawn->SetPosition({2, 0.7f, 3});
  spawn->SetEulerAngles({0, 90, 0});
  onLive = player->OnLive.Add([&] { ++lives; });
  auto task = player->Spawn(spawn, true, {});
  Step(3);
  EXPECT_FALSE(task.IsCompleted()) << "the spawn waits 100 ms";
  ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 10));
  EXPECT_EQ(lives, 1);
  EXPECT_TRUE(player->Alive());
  EXPECT_TRUE(player->CanBeCatched());
  // A spawn brings the player to life but leaves movement and look taken; the caller gives them
  // back.
  EXPECT_FALSE(player->CanMove());
  EXPECT_FALSE(player->CanLook());
  EXPECT_TRUE(player->TargetBehaviour()->IsVisible());
  Step(30);
  EXPECT_NEAR(Body().y, 0.7f, 1e-4f) << "without movement the player does not even fall";
  player->SetCanMove(true);
  Step(30);
  EXPECT_NEAR(Body().x, 2.0f, 1e-3f);
  EXPECT_NEAR(Body().z, 3.0f, 1e-3f);
  EXPECT_NEAR(Body().y, 0.6f + Controller().SkinWidth(), 0.02f) << "fell onto the floor";
  EXPECT_NEAR(Controller().Height(), 1.2f, 1e-3f);
  EXPECT_NEAR(CameraTransform().EulerAngles().y, 90.0f, 0.5f);
  // Nothing above Info may have been logged at any point of the test, warnings included.
  for (const auto& line : log.Lines()) EXPECT_LE(line.level, Engine::LogLevel::Info) << line.text;
}

TEST_F(PlayerMovementSceneTest, a_crouched_player_spawns_crouched_and_crawls_at_the_crouching_speed) {
  Build();
  auto crouch = player->BendDown({});
  // The crouch is finished before the spawn, so the spawn meets a settled posture and not a height
  // still changing.
  ASSERT_TRUE(StepUntil([&] { return crouch.IsCompleted(); }, 30));
  spawn->SetPosition({0, 0.3f, 3});
  SpawnAt(*spawn);
  EXPECT_FALSE(player->IsStanding());
  EXPECT_NEAR(Controller().Height(), 0.4f, 1e-3f);
  // Half of the crouched height of 0.4, plus the skin width.
  EXPECT_NEAR(Body().y, 0.2f + Controller().SkinWidth(), 0.02f);
  const float start = Body().z;
  Walk(0, 1);
  StepSeconds(1.0);
  EXPECT_NEAR(Body().z - start, 1.5f, 0.05f);
}

TEST_F(PlayerMovementSceneTest, a_spawn_in_ghost_mode_hides_the_player_from_enemies) {
  // Set before Build, because the spawn there decides whether enemies can see the player.
  settings->SetDifficultyMode(Data::DifficultyMode::Ghost);
  Build();
  EXPECT_FALSE(player->TargetBehaviour()->IsVisible());
}

TEST_F(PlayerMovementSceneTest, a_cancelled_spawn_ends_cancelled_before_the_player_is_alive) {
  Build();
  // Build leaves a living player. The jump scare ends that first, since otherwise Alive could not
  // tell whether the cancelled spawn had got as far as reviving the player.
  player->JumpScare({0, 0, 5}, {}).Forget();
  Engine::CancellationTokenSource source;
  auto task = player->Spawn(spawn, true, source.Token());
  // Cancelled before any step, thus inside the spawn's 100 ms wait. The task still completes, and
  // the cancellation surfaces when Result throws.
  source.Cancel();
  Step(10);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THROW(task.Result(), Engine::OperationCanceled);
  EXPECT_FALSE(player->Alive());
}

struct WalkCase {
  // The modifier is a percentage of the posture speed; the expected speed is in units a second.
  float h, v, modifier, expectedSpeed;
};
class WalkSpeedTest : public PlayerScene, public testing::WithParamInterface<WalkCase> {};

TEST_P(WalkSpeedTest, walks_at_the_posture_speed_plus_the_modifier_never_faster_on_a_diagonal) {
  Build();
  const WalkCase c = GetParam();
  player->PlayerMovement()->SetSpeedModifier(c.modifier);
  const glm::vec3 start = Body();
  Walk(c.h, c.v);
  StepSeconds(1.0);
  const glm::vec3 moved = Body() - start;
  // Measures the horizontal distance whatever its direction. One second of walking makes the
  // distance equal to the speed.
  EXPECT_NEAR(std::hypot(moved.x, moved.z), c.expectedSpeed, 0.1f);
  EXPECT_NEAR(moved.y, 0.0f, 0.01f) << "walking on the floor";
}
// The standing speed is 4. A modifier of 50 gives 4 * 1.5 = 6, and -100 gives 0. The diagonal (1,
// 1) has length 1.41 but is held to 4 instead of 5.66, while a half push of 0.5 is not stretched
// and gives 2.
INSTANTIATE_TEST_SUITE_P(Inputs, WalkSpeedTest,
                         testing::Values(WalkCase{0, 1, 0, 4.0f}, WalkCase{1, 1, 0, 4.0f}, WalkCase{0, 1, 50, 6.0f},
                                         WalkCase{-1, 0, -100, 0.0f}, WalkCase{0, 0.5f, 0, 2.0f}));

TEST_F(PlayerMovementSceneTest, one_move_keeps_walking_until_stopped_and_nothing_moves_without_permission) {
  Build();
  Walk(0, 1);
  StepSeconds(0.5);
  const float walked = Body().z;
  EXPECT_NEAR(walked, 2.0f, 0.1f);
  player->SetCanMove(false);
  Walk(1, 0);  // ignored: the forward input stays stored
  StepSeconds(0.5);
  EXPECT_NEAR(Body().z, walked, 1e-4f);
  // No new Walk call: the stored forward input resumes. A quarter second at 4 adds 1 along z, and
  // x staying at 0 shows that the refused sideways input was not kept.
  player->SetCanMove(true);
  StepSeconds(0.25);
  EXPECT_NEAR(Body().z, walked + 1.0f, 0.1f);
  EXPECT_NEAR(Body().x, 0.0f, 1e-3f);
  // Clears the stored input itself, so the player stands still although movement is still
  // permitted.
  player->PlayerMovement()->StopMovement();
  const glm::vec3 stopped = Body();
  StepSeconds(0.5);
  EXPECT_NEAR(glm::distance(Body(), stopped), 0.0f, 1e-3f);
}

TEST_F(PlayerMovementSceneTest, falls_at_a_constant_nine_units_a_second) {
  Build();
  Find("Cement")->SetActive(false);
  const float start = Body().y;
  StepSeconds(0.5);
  EXPECT_NEAR(start - Body().y, 4.5f, 0.05f);
  // The second half second must cover the same 4.5 as the first. A fall accelerating from rest
  // would cover three times as much, 13.5.
  StepSeconds(0.5);
  EXPECT_NEAR(start - Body().y, 9.0f, 0.05f);
}

TEST_F(PlayerMovementSceneTest, crouches_under_a_low_ceiling_and_finds_no_room_to_stand_until_out) {
  Build();
  const float standing = Body().y;
  auto crouch = player->BendDown({});
  // Posture and speed switch as soon as BendDown is called; the controller's height follows over
  // the time of the change.
  EXPECT_FALSE(player->IsStanding());
  EXPECT_NEAR(player->Speed(), 1.5f, 1e-6f);
  EXPECT_TRUE(player->BendDown({}).IsCompleted()) << "already crouching";
  // A stand-up during the 300 ms of real time of the change is refused.
  EXPECT_TRUE(player->StandUp({}).IsCompleted());
  EXPECT_FALSE(player->IsStanding());
  ASSERT_TRUE(StepUntil([&] { return crouch.IsCompleted(); }, 30));
  // The capsule shrinks around its centre, so the body needs some steps to drop from about 0.6 to
  // 0.2.
  Step(10);
  EXPECT_NEAR(Controller().Height(), 0.4f, 1e-3f);
  EXPECT_NEAR(Controller().StepOffset(), 0.25f, 1e-6f);
  EXPECT_NEAR(Body().y, 0.2f + Controller().SkinWidth(), 0.02f) << "the shorter capsule rests on the floor";

  // Crawl under the ceiling at 1.5 u/s.
  Walk(1, 0);
  // Facing +z makes the sideways input lead along +x, toward the ceiling. The input is stored and
  // follows the view, so turning after Walk works.
  Rig().SetDesiredRotation({0, 0});
  ASSERT_TRUE(StepUntil([&] { return Body().x >= 5.0f; }, 400));
  player->PlayerMovement()->StopMovement();
  // x 5.0 is under the ceiling and x 6.6 is clear of it. CanStandup is asked at a standstill in
  // both places.
  EXPECT_FALSE(player->CanStandup());
  Walk(1, 0);
  ASSERT_TRUE(StepUntil([&] { return Body().x >= 6.6f; }, 200));
  player->PlayerMovement()->StopMovement();
  EXPECT_TRUE(player->CanStandup());
  auto stand = player->StandUp({});
  // As with crouching, the posture switches at once and the height catches up later.
  EXPECT_TRUE(player->IsStanding());
  ASSERT_TRUE(StepUntil([&] { return stand.IsCompleted(); }, 30));
  Step(20);
  EXPECT_NEAR(Controller().Height(), 1.2f, 1e-3f);
  EXPECT_NEAR(Body().y, standing, 0.02f);
  EXPECT_NEAR(player->Speed(), 4.0f, 1e-6f);
}

TEST_F(PlayerMovementSceneTest, a_height_modifier_raises_the_standing_height_only) {
  Build();
  player->SetHeightModifier(0.4f);
  StepSeconds(0.5);
  // 1.2 + 0.4 = 1.6, and the centre rises to half of that, 0.8. The modifier stays set through the
  // crouch below, which still ends at 0.4.
  EXPECT_NEAR(Controller().Height(), 1.6f, 1e-3f);
  EXPECT_NEAR(Body().y, 0.8f + Controller().SkinWidth(), 0.02f);
  auto crouch = player->BendDown({});
  ASSERT_TRUE(StepUntil([&] { return crouch.IsCompleted(); }, 30));
  Step(10);
  EXPECT_NEAR(Controller().Height(), 0.4f, 1e-3f);
  EXPECT_NEAR(Body().y, 0.2f + Controller().SkinWidth(), 0.02f);
}

TEST_F(PlayerMovementSceneTest, climbs_inside_a_climb_area_at_two_units_a_second_along_the_view_and_leaves_it) {
  Build();
  Rig().SetDesiredRotation({-90, 0});  // face -X, toward the climbing area
  Step(10);
  Walk(0, 1);
  ASSERT_TRUE(StepUntil([&] { return player->Climbing(); }, 120));
  // Climbing swaps the object behind PlayerMovement() for another type, so a pointer to it should
  // be fetched again after a change of mode.
  EXPECT_NE(dynamic_cast<PlayerMovementClimb*>(player->PlayerMovement()), nullptr);
  EXPECT_TRUE(player->CanMove());
  // Look straight up and push forward: up at 2 u/s whatever the posture speed.
  Rig().SetDesiredRotation({-90, -89.9f});
  // Lets the view finish turning before the push, since the climb follows the view. At 89.9
  // degrees practically the whole 2 units a second go upward.
  Step(5);
  Walk(0, 1);
  const float start = Body().y;
  StepSeconds(1.0);
  EXPECT_NEAR(Body().y - start, 2.0f, 0.05f);
  // Looking down walks back out of the area, into the walking mode with movement given back.
  Rig().SetDesiredRotation({90, 0});
  // Yaw 90 faces +x, opposite to the way in, so a forward push now leads out of the area.
  Step(5);
  Walk(0, 1);
  ASSERT_TRUE(StepUntil([&] { return !player->Climbing(); }, 300));
  EXPECT_NE(dynamic_cast<PlayerMovement*>(player->PlayerMovement()), nullptr);
  EXPECT_TRUE(player->CanMove());
}

TEST_F(PlayerMovementSceneTest, a_climb_area_left_while_stunned_keeps_movement_taken) {
  Build();
  player->Climb();
  player->Stun();
  // Leaving a climb, and entering one again below, gives movement back only to a player who is not
  // stunned. Free restores it even while climbing.
  static_cast<Game::Player::IClimber*>(player)->EndClimb();
  EXPECT_FALSE(player->CanMove());
  player->Climb();
  EXPECT_FALSE(player->CanMove());
  player->Free();
  EXPECT_TRUE(player->CanMove());
}

TEST_F(PlayerMovementSceneTest, a_spawn_while_climbing_returns_to_walking_and_ends_the_climb) {
  Build();
  player->Climb();
  ASSERT_TRUE(player->Climbing());
  // The climb is never ended explicitly; the spawn alone has to put the walking mode back.
  SpawnAt(*spawn);
  EXPECT_FALSE(player->Climbing());
  EXPECT_NE(dynamic_cast<PlayerMovement*>(player->PlayerMovement()), nullptr);
}

TEST_F(PlayerMovementSceneTest, a_knock_back_throws_the_player_back_and_gives_movement_back_only_when_free) {
  Build();
  auto* receiver = Controller().GetComponent<Game::Player::ExternalMovesReceiver>();
  ASSERT_NE(receiver, nullptr);
  const glm::vec3 start = Body();
  auto knock = receiver->ApplyMoveByDirection(0.2f, 0.2f, {0, 0, 1}, Engine::AnimationCurve::Linear(0, 0, 1, 1));
  // Movement and look are taken within the call, before any step has run.
  EXPECT_FALSE(player->CanMove());
  EXPECT_FALSE(player->CanLook());
  ASSERT_TRUE(StepUntil([&] { return knock.IsCompleted(); }, 30));
  // The body ends up 0.2 against the direction passed in: +z given, -z travelled.
  EXPECT_NEAR(Body().z, start.z - 0.2f, 0.01f);
  EXPECT_TRUE(player->CanMove());
  EXPECT_TRUE(player->CanLook());

  // Caught during the glide: the knock-back does not free the player.
  auto second = receiver->ApplyMoveByDirection(0.2f, 0.2f, {0, 0, 1}, Engine::AnimationCurve::Linear(0, 0, 1, 1));
  // The catch falls between the start and the end of the glide. When the glide ends, the player is
  // still held, so neither permission comes back.
  player->Catch(&spawn->transform(), {0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return second.IsCompleted(); }, 30));
  EXPECT_FALSE(player->CanMove());
  EXPECT_FALSE(player->CanLook());
}

TEST_F(PlayerMovementSceneTest, walking_into_a_loose_body_pushes_it_and_a_kinematic_one_stays) {
  // The text starts with a comma because it continues the scene's list of objects. Both boxes are
  // 0.6 high with centres at 0.3, so they rest on the floor at 0.
  Build(R"(,
    {"name": "Crate", "tag": "Pushable", "position": [0, 0.3, 2], "components": [
      {"type": "BoxCollider", "size": [0.6, 0.6, 0.6]}, {"type": "Rigidbody", "mass": 5}]},
    {"name": "Statue", "tag": "Pushable", "position": [3, 0.3, 2], "components": [
      {"type": "BoxCollider", "size": [0.6, 0.6, 0.6]}, {"type": "Rigidbody", "isKinematic": true}]})");
  Engine::Rigidbody* crate = Find("Crate")->GetComponent<Engine::Rigidbody>();
  Engine::Rigidbody* statue = Find("Statue")->GetComponent<Engine::Rigidbody>();
  Walk(0, 1);
  StepSeconds(0.6);
  EXPECT_GT(crate->transform().Position().z, 2.05f) << "pushed along the player's forward";
  // Holds the player still while the statue is placed 0.6 ahead and the crate is taken out of the
  // way. The earlier forward input stays stored, so giving movement back resumes the walk.
  player->SetCanMove(false);
  statue->transform().SetPosition({0, 0.3f, Body().z + 0.6f});
  crate->gameObject().SetActive(false);
  player->SetCanMove(true);
  StepSeconds(0.5);
  // Half a second of free walking would carry the player 2 units, through and past a statue that
  // stayed put, and the difference would be far above 0.45.
  EXPECT_NEAR(statue->transform().Position().z, Body().z + 0.6f, 0.45f);
}

}  // namespace
}  // namespace Orvalis::Testing
