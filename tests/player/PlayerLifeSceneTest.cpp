// Being stunned, caught, freed, hit, jump-scared and killed, the reset at the end of a life, and
// what the camera rig does meanwhile.
#include <vector>

#include "platform/core/device/Handheld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/followers/FollowRagdoll.h"
#include "player/followers/FollowTransformSmooth.h"
#include "player/followers/LookAtTransform.h"
#include "player/ragdoll/IBone.h"
#include "player/ragdoll/PlayerRagDoll.h"
#include "PlayerScene.h"

namespace Orvalis::Testing {
namespace {

// Calls the player's life-changing methods on the built level and checks which events fired and in
// what order, whether movement and look are allowed, and where the body, the ragdoll and the
// camera are. Record gathers the player's separate events into one list, which makes their order
// comparable. It has to run after Build, which sets the player and also spawns it, so the Live of
// that first spawn is not in the list. Many checks follow a call with no Step between, and so
// require the effect at once.
struct PlayerLifeSceneTest : PlayerScene {
  std::vector<std::string> events;
  std::vector<Engine::Subscription> subscriptions;

  void Record() {
    auto add = [&](Engine::Event<>& e, std::string name) {
      // The name is copied into the handler, because add's parameter is gone by the time the event
      // fires.
      subscriptions.push_back(e.Add([this, name] { events.push_back(name); }));
    };
    add(player->OnLive, "Live");
    add(player->OnKilledByEnemy, "KilledByEnemy");
    add(player->OnCatched, "Catched");
    add(player->OnDeadByAccident, "DeadByAccident");
    add(player->OnGetHitEvent, "GetHit");
    add(player->OnPlayerStun, "Stun");
    add(player->OnPlayerJumpscare, "Jumpscare");
  }
  Game::Character::PlayerRagDoll& Ragdoll() {
    return *Find("Player")->GetComponentInChildren<Game::Character::PlayerRagDoll>(true);
  }
  Engine::Animator& BodyAnimator() {
    return *Controller().GetComponent<Game::Player::PlayerAnimator>()->BodyAnimator();
  }
};

TEST_F(PlayerLifeSceneTest, a_stun_takes_movement_and_look_levels_the_view_and_lowers_the_eyes_until_freed) {
  Build();
  Record();
  // Desired rotation is yaw then pitch, Euler angles are pitch then yaw: the 30 is read back below
  // as EulerAngles().y, and the 40 is the pitch that the stun has to level to 0.
  Rig().SetDesiredRotation({30, 40});
  Step(20);
  Walk(0, 1);
  settings->SetVibration(true);
  // The counter is static and may already hold counts from other tests, so only the difference is
  // checked.
  const int vibrations = Engine::Handheld::VibrationCount();
  player->Stun();
  EXPECT_EQ(events, std::vector<std::string>{"Stun"});
  EXPECT_EQ(Engine::Handheld::VibrationCount(), vibrations + 1);
  EXPECT_FALSE(player->CanMove());
  EXPECT_FALSE(player->CanLook());
  EXPECT_TRUE(BodyAnimator().GetBool("fall"));
  auto* smooth = Rig().FollowSmooth();
  EXPECT_NEAR(smooth->TransformToFollow()->LocalPosition().y, -0.3f, 1e-5f) << "the eyes drop to the fall pose";
  const glm::vec3 body = Body();
  StepSeconds(0.3);
  EXPECT_NEAR(glm::distance(Body(), body), 0.0f, 1e-3f) << "the stored walk is stopped";
  EXPECT_NEAR(CameraTransform().EulerAngles().x, 0.0f, 0.5f) << "pitch levelled";
  EXPECT_NEAR(CameraTransform().EulerAngles().y, 30.0f, 0.5f) << "yaw kept";

  // RestoreFall has to clear the animator's fall flag; the eyes' height and the controls are
  // checked after Free.
  player->RestoreFall();
  EXPECT_FALSE(BodyAnimator().GetBool("fall"));
  player->Free();
  EXPECT_TRUE(player->CanMove());
  EXPECT_TRUE(player->CanLook());
  EXPECT_NEAR(smooth->TransformToFollow()->LocalPosition().y, 0.4f, 1e-5f);
  EXPECT_NEAR(Rig().DesiredRotation().x, 30.0f, 0.5f) << "the present view becomes the desired one";
}

TEST_F(PlayerLifeSceneTest, vibration_follows_the_setting) {
  Build();
  settings->SetVibration(false);
  const int vibrations = Engine::Handheld::VibrationCount();
  player->Stun();
  player->GetHit();
  EXPECT_EQ(Engine::Handheld::VibrationCount(), vibrations);
  settings->SetVibration(true);
  player->GetHit();
  EXPECT_EQ(Engine::Handheld::VibrationCount(), vibrations + 1);
  EXPECT_TRUE(log.Contains("Vibrate"));
}

TEST_F(PlayerLifeSceneTest, a_catch_attaches_the_camera_to_the_enemy_and_free_brings_it_back_to_the_eyes) {
  Build(R"(, {"name": "EnemyHands", "position": [0, 1.5, 2]})");
  Record();
  // EnemyHands is at (0, 1.5, 2) and not rotated, so the offset of -0.5 along z puts the camera at
  // (0, 1.5, 1.5).
  player->Catch(&Find("EnemyHands")->transform(), {0, 0, -0.5f});
  EXPECT_EQ(events, std::vector<std::string>{"Catched"});
  EXPECT_FALSE(player->CanMove());
  EXPECT_FALSE(player->CanLook());
  auto* smooth = Rig().FollowSmooth();
  StepSeconds(0.5);
  EXPECT_TRUE(smooth->Attached());
  EXPECT_NEAR(glm::distance(CameraTransform().Position(), glm::vec3(0, 1.5f, 1.5f)), 0.0f, 0.01f);
  player->Free();
  EXPECT_FALSE(smooth->Attached());
  StepSeconds(1.0);
  EXPECT_NEAR(glm::distance(CameraTransform().Position(), Body() + glm::vec3(0, 0.4f, 0)), 0.0f, 0.01f);
}

TEST_F(PlayerLifeSceneTest, a_hit_throws_the_ragdoll_backward_and_the_camera_follows_its_head_until_the_reset) {
  Build();
  Record();
  Game::Character::PlayerRagDoll& ragdoll = Ragdoll();
  ASSERT_EQ(ragdoll.Bones().size(), 2u) << "the hidden ragdoll's bones are collected too";
  for (Game::Character::IBone* bone : ragdoll.Bones()) EXPECT_TRUE(bone->Kinematic());
  EXPECT_FALSE(ragdoll.Ragdoll()->ActiveSelf());
  // Saved before the hit, since physics moves the bones from then on and Reset has to bring the
  // head back to this place.
  const glm::vec3 headStart = ragdoll.Bones()[1]->BoneTransform()->LocalPosition();

  player->GetHit();
  EXPECT_EQ(events, std::vector<std::string>{"GetHit"});
  EXPECT_FALSE(Controller().Enabled()) << "the capsule is off while the ragdoll falls";
  EXPECT_TRUE(ragdoll.Ragdoll()->ActiveSelf());
  for (Game::Character::IBone* bone : ragdoll.Bones()) EXPECT_FALSE(bone->Kinematic());
  Engine::Rigidbody* head = ragdoll.Bones()[1]->BoneTransform()->GetComponent<Engine::Rigidbody>();
  Step(2);
  // An impulse of -5 up and -5 forward on a 3 kg head: backward at 5/3 m/s.
  EXPECT_LT(head->Velocity().z, -1.0f);
  // The two followers take turns: while the ragdoll one is enabled the smooth one is off, and
  // Reset swaps them back.
  auto* follow = Rig().FollowRagdoll();
  EXPECT_TRUE(follow->Enabled());
  EXPECT_FALSE(Rig().FollowSmooth()->Enabled());
  StepSeconds(0.5);
  EXPECT_NEAR(glm::distance(CameraTransform().Position(), head->transform().Position()), 0.0f, 0.05f);

  // No frame runs after this call, so controller, camera followers and bones have to be restored
  // inside Reset itself.
  player->Reset();
  EXPECT_TRUE(Controller().Enabled());
  EXPECT_TRUE(Rig().FollowSmooth()->Enabled());
  EXPECT_FALSE(follow->Enabled());
  EXPECT_FALSE(ragdoll.Ragdoll()->ActiveSelf());
  for (Game::Character::IBone* bone : ragdoll.Bones()) EXPECT_TRUE(bone->Kinematic());
  EXPECT_NEAR(glm::distance(ragdoll.Bones()[1]->BoneTransform()->LocalPosition(), headStart), 0.0f, 1e-5f);
}

TEST_F(PlayerLifeSceneTest, a_jump_scare_turns_the_body_to_the_attacker_and_kills_before_the_scare) {
  Build();
  Record();
  // The attacker is straight along +x from the body near the origin, which gives a yaw of 90. Its
  // height of 3 must not tilt the body, so the pitch stays 0.
  auto scare = player->JumpScare({5, 3, 0}, {});
  EXPECT_TRUE(scare.IsCompleted());
  EXPECT_EQ(events, (std::vector<std::string>{"KilledByEnemy", "Jumpscare"}));
  EXPECT_FALSE(player->Alive());
  EXPECT_NEAR(Controller().transform().EulerAngles().y, 90.0f, 0.1f);
  EXPECT_NEAR(Controller().transform().EulerAngles().x, 0.0f, 0.1f);
  // A scripted move of a dead player does nothing.
  const glm::vec3 body = Body();
  auto move = player->MoveTo({9, 0.62f, 9}, 0.2f, Engine::AnimationCurve::Linear(0, 0, 1, 1), {});
  EXPECT_TRUE(move.IsCompleted());
  // Longer than the 0.2 s move, so one that had started anyway would have changed the position.
  StepSeconds(0.3);
  EXPECT_NEAR(glm::distance(Body(), body), 0.0f, 1e-3f);
}

TEST_F(PlayerLifeSceneTest, a_forced_death_hits_and_dies_by_accident_without_being_killed_by_an_enemy) {
  Build();
  Record();
  player->ForceDeath();
  EXPECT_EQ(events, (std::vector<std::string>{"GetHit", "DeadByAccident"}));
  EXPECT_FALSE(player->Alive());
  EXPECT_FALSE(player->CanMove());
  EXPECT_FALSE(player->CanLook());
}

TEST_F(PlayerLifeSceneTest, every_life_resets_and_spawns_again) {
  Build();
  Record();
  player->GetHit();
  StepSeconds(0.5);
  player->Reset();
  SpawnAt(*spawn);
  EXPECT_EQ(events, (std::vector<std::string>{"GetHit", "Live"}));
  EXPECT_TRUE(player->Alive());
  EXPECT_TRUE(Controller().Enabled());
  EXPECT_NEAR(Body().y, 0.6f + Controller().SkinWidth(), 0.02f);
  Walk(0, 1);
  StepSeconds(0.5);
  // From z = 0, half a second of walking at about 4 m/s; a controller left off or blocked would
  // stay at the spawn.
  EXPECT_NEAR(Body().z, 2.0f, 0.1f);
}

TEST_F(PlayerLifeSceneTest, a_scripted_path_moves_and_turns_the_player_half_a_second_per_point) {
  Build(R"(, {"name": "A", "position": [0, 0.62, 2], "rotation": [0, 90, 0]},
             {"name": "B", "position": [2, 0.62, 2], "rotation": [0, 180, 0]})");
  // The player stands near the origin, so each leg is about 2 m long: first to A along z, then to
  // B along x.
  std::vector<Engine::Transform*> path{&Find("A")->transform(), &Find("B")->transform()};
  auto move = player->MoveTo(path, {});
  EXPECT_FALSE(player->CanBeCatched());
  EXPECT_FALSE(player->CanLook());
  StepSeconds(0.5);
  EXPECT_NEAR(glm::distance(Body(), glm::vec3(0, 0.62f, 2)), 0.0f, 0.05f);
  ASSERT_TRUE(StepUntil([&] { return move.IsCompleted(); }, 40));
  EXPECT_NEAR(glm::distance(Body(), glm::vec3(2, 0.62f, 2)), 0.0f, 1e-3f);
  EXPECT_NEAR(CameraTransform().EulerAngles().y, 180.0f, 0.5f);
  EXPECT_TRUE(player->CanBeCatched());

  // Cancelled halfway, a move stops where it is and completes normally.
  Engine::CancellationTokenSource source;
  std::vector<Engine::Transform*> back{&Find("A")->transform()};
  // The way from B at x = 2 to A at x = 0 takes half a second, so a cancel after 0.25 s leaves the
  // body between them. The bounds 0.2 and 1.8 rule out a move that never started and one that ran
  // to its end.
  auto cut = player->MoveTo(back, source.Token());
  StepSeconds(0.25);
  source.Cancel();
  // The move gets one frame to notice the cancelled token.
  Step();
  ASSERT_TRUE(cut.IsCompleted());
  // Result would throw if the cancel had ended the task as an error.
  EXPECT_NO_THROW(cut.Result());
  const glm::vec3 stopped = Body();
  EXPECT_GT(stopped.x, 0.2f);
  EXPECT_LT(stopped.x, 1.8f);
  EXPECT_TRUE(player->CanBeCatched());
}

TEST_F(PlayerLifeSceneTest, a_teleport_places_body_and_view_at_once_and_gives_look_back) {
  Build(R"(, {"name": "Far", "position": [8, 0.62, -3], "rotation": [10, 45, 0]})");
  // Look is taken first, so that the last check shows the teleport giving it back.
  player->SetCanLook(false);
  player->Teleport(&Find("Far")->transform());
  EXPECT_NEAR(glm::distance(Body(), glm::vec3(8, 0.62f, -3)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(CameraTransform().Position(), Rig().FollowSmooth()->CurrentTransformToFollow()->Position()),
              0.0f, 1e-4f);
  // Far's Euler angles are (10, 45, 0), pitch first, and the desired rotation holds them swapped:
  // 45 in x, 10 in y.
  EXPECT_NEAR(Rig().DesiredRotation().x, 45.0f, 0.01f);
  EXPECT_NEAR(Rig().DesiredRotation().y, 10.0f, 0.01f);
  EXPECT_TRUE(player->CanLook());
}

}  // namespace
}  // namespace Orvalis::Testing
