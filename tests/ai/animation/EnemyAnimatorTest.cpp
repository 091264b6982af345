// The animator ability: the damped walk speed, walking started and stopped under its guards, the
// sight reaction and custom animations with their refusals.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimationEvents.h"

namespace Orvalis::Testing {
namespace {

using Clips = Game::IA::IEnemyAnimator::Clips;

// Checks an enemy's animator ability on a whole enemy in the test scene. The constructor steps one
// frame and hands the ability its walker; a test then calls the ability, steps game time and reads
// the outcome from the walker, the animator's parameters and states, and the returned tasks. Two
// subscriptions record the stop events and the lengths of the custom clips started. The order of
// calls matters, since a running sight reaction, a disabled or dead enemy and a dead player each
// change what the next call may do.
struct EnemyAnimatorTest : EnemySceneTest {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f});
  Game::IA::EnemyAnimatorAbility& animator = *e.animator;
  int stops = 0;
  // Declared after the counter its callback writes to, so it is destroyed before it; the same
  // holds for `played` and `clipsPlayed`.
  Engine::Subscription stopped = animator.OnStopWalking.Add([this] { ++stops; });
  std::vector<float> clipsPlayed;
  Engine::Subscription played = animator.OnPlayCustomClip.Add([this](float length) { clipsPlayed.push_back(length); });

  EnemyAnimatorTest() {
    Step();
    animator.Init(e.walker);
  }
  static Clips Named(std::vector<std::pair<std::string, float>> clips) {
    Clips result;
    for (auto& [name, length] : clips) result.push_back(Engine::AnimationClip::Make(name, length));
    return result;
  }
};

TEST_F(EnemyAnimatorTest, walk_speed_follows_the_walker_damped_and_drops_to_0_when_walking_stops) {
  e.walker->SetWalkSpeed(1.0f);
  animator.StartWalking(false);
  // Without damping the parameter is the walker's speed at once.
  Step();
  EXPECT_FLOAT_EQ(e.anim->GetFloat("walkSpeed"), 1.0f);
  animator.StopWalking();
  // Read without a step in between: the drop to 0 must happen inside StopWalking, not at the next
  // frame.
  EXPECT_FLOAT_EQ(e.anim->GetFloat("walkSpeed"), 0.0f);
  EXPECT_FALSE(e.walker->Walking());
  EXPECT_EQ(stops, 1);

  // Damped over 0.5 s at the frame time: part of the way after a frame, nearly all after two.
  animator.SetDamping(0.5f, 1.0f);
  animator.StartWalking(false);
  Step();
  const float afterOneFrame = e.anim->GetFloat("walkSpeed");
  EXPECT_GT(afterOneFrame, 0.0f);
  EXPECT_LT(afterOneFrame, 0.2f);
  // Two seconds are four times the 0.5 s damping time, so little of the distance to 1 is left.
  StepSeconds(2.0);
  EXPECT_GT(e.anim->GetFloat("walkSpeed"), 0.95f);
}

TEST_F(EnemyAnimatorTest, a_disabled_enemy_stops_without_the_event_and_does_not_start_walking) {
  animator.StartWalking(false);
  animator.SetDisabled(true);
  // The walker still has to halt here; only the stop event is withheld while the enemy is
  // disabled.
  animator.StopWalking();
  EXPECT_FALSE(e.anim->GetBool("attacking"));
  EXPECT_FALSE(e.walker->Walking());
  EXPECT_EQ(stops, 0);
  // Both overloads are tried, the one that is told whether to run and the one that resumes the
  // pace, because each needs the guard.
  animator.StartWalking(false);
  animator.StartWalking();
  EXPECT_FALSE(e.walker->Walking());
}

TEST_F(EnemyAnimatorTest, with_the_player_dead_running_does_not_start_but_resuming_the_pace_does) {
  player.alive = false;
  animator.StartWalking(true);
  EXPECT_FALSE(e.walker->Walking());
  EXPECT_FALSE(animator.Running());
  // The refused run left Running() false, so the pace resumed here is a walk.
  animator.StartWalking();
  EXPECT_TRUE(e.walker->Walking());
  EXPECT_FALSE(e.walker->IsRunning());
}

TEST_F(EnemyAnimatorTest, a_dead_enemy_does_not_walk) {
  e.killable->alive = false;
  animator.StartWalking();
  animator.StartWalking(false);
  EXPECT_FALSE(e.walker->Walking());
}

TEST_F(EnemyAnimatorTest, the_sight_reaction_stops_for_a_second_then_runs) {
  int seen = 0, ends = 0;
  Engine::Subscription a = animator.OnStopWhenSeePlayer.Add([&] { ++seen; });
  Engine::Subscription b = animator.seeplayerReactionEnds.Add([&] { ++ends; });
  Engine::Task<> reaction = animator.SeePlayerReaction(life.Token());
  EXPECT_TRUE(animator.SeePlayerReactionPlaying());
  EXPECT_EQ(seen, 1);
  // 0.9 s and then 0.2 s more bracket the one-second stop: still standing at 0.9 s, running by 1.1
  // s.
  StepSeconds(0.9);
  EXPECT_FALSE(e.walker->Walking());
  StepSeconds(0.2);
  EXPECT_TRUE(reaction.IsCompleted());
  EXPECT_TRUE(e.walker->IsRunning());
  EXPECT_FALSE(animator.SeePlayerReactionPlaying());
  EXPECT_EQ(ends, 1);
}

TEST_F(EnemyAnimatorTest, a_crouching_enemy_has_no_sight_reaction) {
  int seen = 0, ends = 0;
  Engine::Subscription a = animator.OnStopWhenSeePlayer.Add([&] { ++seen; });
  Engine::Subscription b = animator.seeplayerReactionEnds.Add([&] { ++ends; });
  animator.StartCrouching();
  EXPECT_TRUE(animator.SeePlayerReaction(life.Token()).IsCompleted());
  EXPECT_EQ(seen + ends, 0);
  EXPECT_FALSE(animator.SeePlayerReactionPlaying());
}

TEST_F(EnemyAnimatorTest, a_cancelled_sight_reaction_no_longer_refuses_every_later_custom_animation) {
  // A source of its own, so that the reaction can be cancelled while the scene and the enemy live
  // on.
  Engine::CancellationTokenSource reactionSource;
  Engine::Task<> reaction = animator.SeePlayerReaction(reactionSource.Token());
  reactionSource.Cancel();
  Step(2);
  ASSERT_TRUE(reaction.IsCompleted());
  EXPECT_FALSE(animator.SeePlayerReactionPlaying());
  // A playing reaction makes this call finish at once with false. If cancellation left the flag
  // set, each later list would be refused the same way.
  Engine::Task<bool> custom = animator.PlayCustomAnimation(Named({{"Wave", 0.5f}}), false);
  StepSeconds(0.6);
  ASSERT_TRUE(custom.IsCompleted());
  EXPECT_TRUE(custom.Result());
}

struct CustomCase {
  float seconds;
  // With `seconds` 0 Bow lasts its own 1.5 s; with 2 it is held for 2 s.
  float firstEndsAfter;  // the second clip starts then
};
class EnemyCustomAnimationTest : public EnemyAnimatorTest, public testing::WithParamInterface<CustomCase> {};

TEST_P(EnemyCustomAnimationTest, each_clip_plays_its_own_length_or_the_given_time) {
  Engine::Task<bool> custom = animator.PlayCustomAnimation(Named({{"Bow", 1.5f}, {"Shrug", 0.25f}}), true, GetParam().seconds);
  // The event carries the clip's own length, so 1.5 is expected even in the case that holds the
  // clip for 2 s.
  EXPECT_EQ(clipsPlayed, (std::vector<float>{1.5f}));
  StepSeconds(GetParam().firstEndsAfter - 0.05);
  EXPECT_EQ(clipsPlayed.size(), 1u);
  // The steps straddle the change of clip: for 1.5 s they look at 1.45 s and 1.55 s, so a change
  // that is early or late by more than 0.05 s fails.
  StepSeconds(0.1);
  EXPECT_EQ(clipsPlayed, (std::vector<float>{1.5f, 0.25f}));
  EXPECT_TRUE(animator.PlayingClip());
  ASSERT_TRUE(StepUntil([&] { return custom.IsCompleted(); }, 240));
  EXPECT_TRUE(custom.Result());
  // Nothing in the test starts the walk, so it must come from the end of the list.
  EXPECT_TRUE(e.walker->Walking());
}
INSTANTIATE_TEST_SUITE_P(Times, EnemyCustomAnimationTest, testing::Values(CustomCase{0.0f, 1.5f}, CustomCase{2.0f, 2.0f}));

TEST_F(EnemyAnimatorTest, a_sight_reaction_during_the_first_of_three_clips_ends_the_list) {
  Engine::Task<bool> custom = animator.PlayCustomAnimation(Named({{"Bow", 1.5f}, {"Wave", 0.5f}, {"Shrug", 0.25f}}), true);
  // Half a second is well inside Bow's 1.5 s, so two clips are still to come when the reaction
  // starts.
  StepSeconds(0.5);
  Engine::Task<> reaction = animator.SeePlayerReaction(life.Token());
  // While the reaction runs, a new list is refused at once.
  Engine::Task<bool> refused = animator.PlayCustomAnimation(Named({{"Wave", 0.5f}}), false);
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_FALSE(refused.Result());
  ASSERT_TRUE(StepUntil([&] { return custom.IsCompleted(); }, 240));
  EXPECT_FALSE(custom.Result());
  // Only Bow was announced: neither the rest of the first list nor the Wave of the refused one
  // started.
  EXPECT_EQ(clipsPlayed.size(), 1u);
}

TEST_F(EnemyAnimatorTest, sleep_is_refused_while_the_walk_speed_is_above_0) {
  // Just above 0, to show that the guard tolerates no remaining walk speed.
  e.anim->SetFloat("walkSpeed", 0.01f);
  animator.Sleep();
  EXPECT_TRUE(log.Contains("ha intentado dormir cuando esta andando..."));
  EXPECT_TRUE(e.agent->Enabled());
  e.anim->SetFloat("walkSpeed", 0.0f);
  animator.Sleep();
  EXPECT_FALSE(e.agent->Enabled());
  EXPECT_EQ(e.anim->GetInteger("Nervous"), 0);
}

TEST_F(EnemyAnimatorTest, the_catch_animation_follows_the_posture) {
  animator.StartClimbing(false);
  EXPECT_FLOAT_EQ(e.anim->GetFloat("climbDirection"), -1.0f);
  animator.PlayCatchAnimation();
  Step();
  EXPECT_TRUE(e.anim->GetCurrentAnimatorStateInfo(0).IsName("AttackClimbing"));
  animator.StopClimbing();
  // The same PlayCatchAnimation call must now pick another state, since the choice rests on the
  // posture at the time of the call.
  animator.StartCrouching();
  animator.PlayCatchAnimation();
  Step();
  EXPECT_TRUE(e.anim->GetCurrentAnimatorStateInfo(0).IsName("CrouchAttack"));
  EXPECT_TRUE(e.anim->GetBool("attacking"));
}

TEST_F(EnemyAnimatorTest, the_clips_animation_events_reach_the_animator_by_name) {
  Engine::AnimationEvent finish;
  // The handler is found by this string, so renaming the method without the clips' events would
  // break the link.
  finish.functionName = "OnFinishCatch";
  EXPECT_TRUE(Engine::AnimationEvents::Send(*e.go, finish));
  EXPECT_EQ(player.frees, 1);
  Engine::AnimationEvent die;
  die.functionName = "OnDie";
  EXPECT_TRUE(Engine::AnimationEvents::Send(*e.go, die));
  EXPECT_FALSE(e.anim->Enabled());
}

}  // namespace
}  // namespace Orvalis::Testing
