// The minions' animator on a whole mortal minion of the test level: its sight reaction clips and
// their conditions, the alarm, the interrupted clip played again, and walking only while it lives
// and is not disabled. Clips: Wave 0.5 s, Bow 1.5 s, Shrug 0.25 s.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "platform/animation/AnimationClip.h"

namespace Orvalis::Testing {
namespace {

using Clips = Game::IA::IEnemyAnimator::Clips;

struct MinionTest : EnemySceneTest {
  EnemyTestNoise noise;
  Enemy minion = [this] {
    minions = true;
    return MakeMortalEnemy({-3.0f, 0.0f, -3.0f}, "Minion");
  }();
  Game::IA::MinionsAnimatorAbility& animator = static_cast<Game::IA::MinionsAnimatorAbility&>(*minion.animator);
  std::shared_ptr<Engine::AnimationClip> wave = Engine::AnimationClip::Make("Wave", 0.5f);
  std::shared_ptr<Engine::AnimationClip> bow = Engine::AnimationClip::Make("Bow", 1.5f);
  std::shared_ptr<Engine::AnimationClip> shrug = Engine::AnimationClip::Make("Shrug", 0.25f);
  int ends = 0;
  Engine::Subscription ended = animator.seeplayerReactionEnds.Add([this] { ++ends; });

  MinionTest() {
    animator.Inject(&noise, &settings);
    settings.SetDifficultyMode(Data::DifficultyMode::Medium);
    Start(minion);
    StepSeconds(0.5);
  }
  // Seconds of game time from now until the alarm noise, at most `limit`.
  double UntilAlarm(double limit) {
    const auto start = Engine::Time::FrameCount();
    StepUntil([&] { return !noise.noises.empty(); }, static_cast<int>(limit * 60) + 2);
    return (Engine::Time::FrameCount() - start) / 60.0;
  }
};

struct ReactionCase {
  std::vector<int> clips;  // 0 Wave, 1 Bow, 2 Shrug
  std::vector<std::string> conditions;
  bool hit;                // the animator boolean "hit"
  double alarmAfter;       // the lengths of the clips that play
};
struct MinionReactionTest : MinionTest, testing::WithParamInterface<ReactionCase> {};

TEST_P(MinionReactionTest, plays_the_clips_its_conditions_allow_then_raises_the_alarm_and_runs_on) {
  const ReactionCase& c = GetParam();
  Clips clips;
  for (int i : c.clips) clips.push_back(i == 0 ? wave : i == 1 ? bow : shrug);
  animator.SetReaction(clips, c.conditions, true);
  minion.anim->SetBool("hit", c.hit);
  Engine::Task<> reaction = animator.SeePlayerReaction(life.Token());
  if (c.alarmAfter == 0.0) {
    ASSERT_EQ(noise.noises.size(), 1u);  // within the call
  } else {
    EXPECT_FALSE(minion.walker->Walking());
    EXPECT_NEAR(UntilAlarm(4.0), c.alarmAfter, 2.5 / 60);
  }
  ASSERT_EQ(noise.noises.size(), 1u);
  EXPECT_EQ(noise.noises[0].second, Game::Audio::NoiseIntensity::Alarm);
  EXPECT_LT(glm::distance(noise.noises[0].first, glm::vec3(-3.0f, 0.0f, -3.0f)), 0.5f);
  Step();
  EXPECT_TRUE(reaction.IsCompleted());
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(minion.walker->IsRunning());
  EXPECT_FALSE(animator.SeePlayerReactionPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, MinionReactionTest,
    testing::Values(
        // The middle clip waits on "hit".
        ReactionCase{{0, 1, 2}, {"", "hit", ""}, false, 0.75}, ReactionCase{{0, 1, 2}, {"", "hit", ""}, true, 2.25},
        // Conditions that do not match the clips one for one are ignored.
        ReactionCase{{0, 1}, {"hit", "hit", "hit"}, false, 2.0},
        // No clips: the alarm at once.
        ReactionCase{{}, {}, false, 0.0}));

TEST_F(MinionTest, in_ghost_mode_the_reaction_raises_no_alarm) {
  settings.SetDifficultyMode(Data::DifficultyMode::Ghost);
  animator.SetReaction({shrug}, {}, false);
  Engine::Task<> reaction = animator.SeePlayerReaction(life.Token());
  StepSeconds(0.5);
  EXPECT_TRUE(reaction.IsCompleted());
  EXPECT_TRUE(noise.noises.empty());
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(minion.walker->Walking());
  EXPECT_FALSE(minion.walker->IsRunning());  // runWhenSeePlayer off
}

TEST_F(MinionTest, a_minion_catching_the_player_does_not_react_at_all) {
  animator.SetReaction({wave}, {}, true);
  animator.SetInteractingWithPlayer(true);
  Engine::Task<> reaction = animator.SeePlayerReaction(life.Token());
  EXPECT_TRUE(reaction.IsCompleted());
  EXPECT_FALSE(animator.SeePlayerReactionPlaying());
  StepSeconds(1.0);
  EXPECT_TRUE(noise.noises.empty());
  EXPECT_EQ(ends, 0);
}

TEST_F(MinionTest, the_interrupted_custom_clip_is_refused_then_played_again_before_walking_on) {
  animator.SetReaction({shrug}, {}, true);
  Engine::Task<bool> custom = animator.PlayCustomAnimation({bow, wave}, true);
  StepSeconds(0.5);  // within Bow
  Engine::Task<> reaction = animator.SeePlayerReaction(life.Token());
  StepSeconds(0.3);
  EXPECT_EQ(noise.noises.size(), 1u);  // after Shrug
  EXPECT_TRUE(minion.anim->GetCurrentAnimatorStateInfo(0).IsName("Bow") ||
              minion.anim->GetNextAnimatorStateInfo(0).IsName("Bow"));
  ASSERT_TRUE(StepUntil([&] { return custom.IsCompleted(); }, 120));
  EXPECT_FALSE(custom.Result());  // it stopped at its next clip
  EXPECT_FALSE(reaction.IsCompleted());
  StepSeconds(0.8);  // Bow played once more: 1.5 s from the end of Shrug
  EXPECT_TRUE(reaction.IsCompleted());
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(minion.walker->IsRunning());
}

TEST_F(MinionTest, a_cancelled_reaction_still_raises_the_alarm_walks_on_and_ends) {
  animator.SetReaction({bow, bow}, {}, true);
  Engine::CancellationTokenSource source;
  Engine::Task<> reaction = animator.SeePlayerReaction(source.Token());
  StepSeconds(0.2);
  source.Cancel();
  StepSeconds(0.1);
  EXPECT_TRUE(reaction.IsCompleted());
  EXPECT_EQ(noise.noises.size(), 1u);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(minion.walker->IsRunning());
}

TEST_F(MinionTest, walking_starts_only_while_the_minion_lives_and_is_not_disabled) {
  animator.StopWalking();
  animator.SetDisabled(true);  // asleep by its narcolepsy
  animator.StartWalking(false);
  animator.StartWalking();
  EXPECT_FALSE(minion.walker->Walking());
  animator.SetDisabled(false);
  minion.life->SetIsAlive(false);
  animator.StartWalking(false);
  animator.StartWalking();
  EXPECT_FALSE(minion.walker->Walking());
  minion.life->SetIsAlive(true);
  animator.StartWalking(false);
  EXPECT_TRUE(minion.walker->Walking());
}

}  // namespace
}  // namespace Orvalis::Testing
