// An enemy's life, death step and ragdoll on the test level with real physics, frame by frame at
// 1/60 s: temporary deaths with their length, cutscenes and stop events, the permanent death, the
// ragdoll that goes limp and is put back, and the blend from the ragdoll back to a recorded pose.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/damage/ResurrectFromRagdollToAnimation.h"

namespace Orvalis::Testing {
namespace {

// Counts what the life announces, so that a test can tell a kill, a temporary death, a ragdoll and
// a resurrection apart. The counters are declared before the subscriptions that write to them and
// so outlive them. One cutscene of 1 s is listed before the guard starts.
struct DeathTest : EnemySceneTest {
  Enemy guard = MakeMortalEnemy({-3.0f, 0.0f, -3.0f});
  int killed = 0, resurrected = 0, ragdolls = 0;
  std::vector<float> temporarily;
  Engine::Subscription a = guard.life->OnBeKilled.Add([this] { ++killed; });
  Engine::Subscription b = guard.life->OnBeResurrected.Add([this] { ++resurrected; });
  Engine::Subscription c = guard.life->OnActiveRagdoll.Add([this] { ++ragdolls; });
  Engine::Subscription d = guard.life->OnBeTemporarilyKilled.Add([this](float s) { temporarily.push_back(s); });
  FakeCutscene intermission;

  DeathTest() {
    intermission.name = "Intermission";
    intermission.leftTime = 1.0f;
    cutscenes.cutscenes.push_back(&intermission);
    Start(guard);
  }

  // Frames until the task ends.
  int FramesUntil(const Engine::Task<>& task, int max = 1200) {
    // A task that has already ended gives 0. One that does not end gives the limit, 1200 frames or
    // 20 s, so a caller that cares has to check the number.
    int frames = 0;
    while (!task.IsCompleted() && frames < max) {
      Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(DeathTest, a_temporary_death_of_zero_seconds_lasts_one_frame_then_resurrects) {
  Engine::Task<> death = guard.life->Die(false, 0.0f);
  EXPECT_FALSE(guard.life->IsAlive());
  // The kill and the length are announced inside the call, before a frame passes; the resurrection
  // still waits for the next frame even with a length of zero.
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(temporarily, std::vector<float>{0.0f});
  EXPECT_EQ(FramesUntil(death), 1);
  EXPECT_TRUE(guard.life->IsAlive());
  EXPECT_EQ(resurrected, 1);
  EXPECT_EQ(ragdolls, 0);
}

TEST_F(DeathTest, a_cutscene_beginning_meanwhile_lengthens_the_death_by_its_duration) {
  Engine::Task<> death = guard.life->Die(false, 2.0f);
  StepSeconds(0.5);
  // The name has to be in place before the event is raised, because it decides which listed
  // cutscene supplies the extra time.
  cutscenes.lastPlayed = "Intermission";
  cutscenes.OnCutsceneBegin.Raise();
  // The 30 frames are the half second stepped before the cutscene. The whole death is then 2 s of
  // its own plus 1 s of cutscene.
  const int frames = FramesUntil(death) + 30;
  EXPECT_NEAR(frames / 60.0, 3.0, 0.05);
  EXPECT_TRUE(guard.life->IsAlive());
}

// The name matches no listed cutscene, so the death keeps its own length of 1 s.
TEST_F(DeathTest, a_cutscene_not_in_the_list_adds_nothing) {
  Engine::Task<> death = guard.life->Die(false, 1.0f);
  cutscenes.lastPlayed = "Unknown";
  cutscenes.OnCutsceneBegin.Raise();
  EXPECT_NEAR(FramesUntil(death) / 60.0, 1.0, 0.05);
}

// The function gets the fixture as its argument, which lets a lambda without captures reach the
// player, the restarter or the guard.
struct StopCase {
  const char* name;
  void (*stop)(DeathTest&);
};
class DeathStopTest : public DeathTest, public testing::WithParamInterface<StopCase> {};

TEST_P(DeathStopTest, a_stop_event_resurrects_the_enemy_at_the_next_frame) {
  // After the first second 19 s remain, about 1140 frames, so ending in one frame can only be the
  // work of the stop.
  Engine::Task<> death = guard.life->Die(true, 20.0f);
  StepSeconds(1.0);
  GetParam().stop(*this);
  EXPECT_EQ(FramesUntil(death), 1);
  EXPECT_TRUE(guard.life->IsAlive());
  EXPECT_EQ(resurrected, 1);
}

INSTANTIATE_TEST_SUITE_P(Stops, DeathStopTest,
                         testing::Values(StopCase{"player killed by an enemy", [](DeathTest& t) { t.player.OnKilledByEnemy.Raise(); }},
                                         StopCase{"player dead by accident", [](DeathTest& t) { t.player.OnDeadByAccident.Raise(); }},
                                         StopCase{"end of the game", [](DeathTest& t) { t.restarter.OnEndGame.Raise(); }},
                                         StopCase{"CancelDie", [](DeathTest& t) { t.guard.life->CancelDie(); }}));

TEST_F(DeathTest, someone_making_the_enemy_alive_meanwhile_suppresses_the_resurrection) {
  Engine::Task<> death = guard.life->Die(false, 0.5f);
  // When its time is up the death finds the enemy already alive and raises no second return to
  // life.
  guard.life->SetIsAlive(true);
  FramesUntil(death);
  EXPECT_EQ(resurrected, 0);
}

TEST_F(DeathTest, an_enemy_destroyed_during_its_temporary_death_is_never_resurrected) {
  Engine::Task<> death = guard.life->Die(false, 1.0f);
  Engine::Destroy(*guard.go);
  // Steps a full second past the end of the death; the fixture's own counter is what is read, not
  // the destroyed enemy.
  StepSeconds(2.0);
  EXPECT_EQ(resurrected, 0);
}

TEST_F(DeathTest, the_permanent_death_raises_only_the_kill_and_never_comes_back) {
  // Without a length the death is permanent: no temporary death is announced and there is nothing
  // to wait for.
  guard.life->Die(false);
  StepSeconds(2.0);
  EXPECT_FALSE(guard.life->IsAlive());
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(ragdolls, 0);
  EXPECT_EQ(resurrected, 0);
  EXPECT_TRUE(temporarily.empty());
}

TEST_F(DeathTest, cancel_die_without_a_death_changes_nothing) {
  int cancels = 0;
  Engine::Subscription s = guard.life->OnCancelDie.Add([&] { ++cancels; });
  guard.life->CancelDie();
  // The cancellation is announced even though there is no death to cancel, so its listeners must
  // not take it as proof of one.
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(guard.life->IsAlive());
  EXPECT_EQ(killed + resurrected, 0);
}

TEST_F(DeathTest, a_ragdoll_death_frees_the_bones_to_physics_and_the_resurrection_puts_them_back) {
  // While the enemy lives its bones are kinematic and physics does not move them; the death hands
  // them over, and the resurrection must take them back.
  for (Engine::Rigidbody* bone : guard.bones) EXPECT_TRUE(bone->IsKinematic());
  const float restHeight = guard.bones[1]->transform().Position().y;  // 1.5 m above the feet
  Engine::Task<> death = guard.life->Die(true, 1.0f);
  EXPECT_EQ(ragdolls, 1);
  for (Engine::Rigidbody* bone : guard.bones) EXPECT_FALSE(bone->IsKinematic());
  StepSeconds(0.5);
  EXPECT_LT(guard.bones[1]->transform().Position().y, restHeight - 0.1f);  // the body falls
  FramesUntil(death);
  for (Engine::Rigidbody* bone : guard.bones) EXPECT_TRUE(bone->IsKinematic());
  // Compared in local space, because what counts is the place of the bone in the body. It is back
  // within a millimetre of its 1.5 m.
  EXPECT_NEAR(guard.bones[1]->transform().LocalPosition().y, 1.5f, 0.001f);
}

TEST_F(DeathTest, the_death_step_with_ragdoll_waits_before_going_limp) {
  int disables = 0;
  Engine::Subscription s = guard.disabler->OnDisableAI.Add([&] { ++disables; });
  // 2 s pass before the body goes limp, and the ragdoll death of 1 s follows. The AI is disabled
  // at once and a second time when the ragdoll begins, which is why the count goes from 1 to 2.
  Engine::Task<> step = guard.death->Die(2.0f, true, 1.0f, guard.animator, guard.life, guard.disabler);
  EXPECT_FALSE(guard.anim->GetBool("isAlive"));
  EXPECT_EQ(disables, 1);
  // 1.9 s and then 2.1 s enclose the wait: the animator still runs before it ends and is off after
  // it, since the bones now belong to physics.
  StepSeconds(1.9);
  EXPECT_TRUE(guard.anim->Enabled());
  EXPECT_EQ(ragdolls, 0);
  StepSeconds(0.2);
  EXPECT_FALSE(guard.anim->Enabled());
  EXPECT_EQ(disables, 2);
  EXPECT_EQ(ragdolls, 1);
  FramesUntil(step);
  EXPECT_TRUE(guard.life->IsAlive());
}

TEST_F(DeathTest, back_from_death_while_the_animator_ability_is_disabled_does_nothing) {
  // Switched off beforehand so that any attempt to bring the animator back would show.
  guard.anim->SetEnabled(false);
  guard.animator->SetDisabled(true);
  guard.death->BackFromDeath(true, guard.animator, guard.life, guard.disabler);
  EXPECT_FALSE(guard.anim->Enabled());
}

}  // namespace
}  // namespace Orvalis::Testing

namespace Orvalis::Testing {
namespace {

TEST_F(DeathTest, the_blend_back_from_the_ragdoll_reaches_the_recorded_pose_in_one_second) {
  auto& blend = guard.go->AddComponent<Game::IA::ResurrectFromRagdollToAnimation>();
  // Recorded before the bone is moved, as this is the pose the blend returns to.
  blend.RecordAnimationData();
  Engine::Transform& head = guard.bones[1]->transform();
  const glm::vec3 pose = head.LocalPosition();
  guard.bones[1]->SetIsKinematic(false);
  head.SetLocalPosition(pose + glm::vec3(1.0f, -1.0f, 0.0f));  // where the fall left it
  // Takes the bone back from physics, which would otherwise keep pulling it away during the blend.
  blend.StartLerping();
  EXPECT_TRUE(blend.Lerping());
  EXPECT_TRUE(guard.bones[1]->IsKinematic());
  EXPECT_FLOAT_EQ(blend.BlendSpeed(), 0.0f);
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    // The blend advances only as it is called, so the test does it once a frame. 30 frames are
    // half a second and leave it part of the way.
    blend.LerpToAnimation();
  }
  EXPECT_GT(blend.BlendSpeed(), 0.0f);
  EXPECT_LT(blend.BlendSpeed(), 1.0f);
  // Together 65 frames, about 1.08 s, just past the end of the blend.
  for (int frame = 0; frame < 35; ++frame) {
    Step();
    blend.LerpToAnimation();
  }
  EXPECT_FALSE(blend.Lerping());
  EXPECT_NEAR(glm::distance(head.LocalPosition(), pose), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Orvalis::Testing
