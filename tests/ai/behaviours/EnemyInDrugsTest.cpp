// The drugged state on a whole enemy of the test level, begun by hand (no slot of the controller
// holds it), frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/behaviours/EnemyInDrugsBehaviour.h"
#include "platform/animation/AnimationClip.h"

namespace Orvalis::Testing {
namespace {

enum class Ending { Countdown, Caught, DeadByAccident, EndOfGame, Finished };

struct DrugCase {
  Ending ending;
  bool endRaised;
};

struct InDrugsTest : EnemySceneTest, testing::WithParamInterface<DrugCase> {
  EnemyTestAudio audio;
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  Game::IA::EnemyInDrugsBehaviour& drugs = guard.go->AddComponent<Game::IA::EnemyInDrugsBehaviour>();
  int ends = 0, closes = 0;
  Engine::Subscription end = drugs.OnEndBehaviour.Add([this] { ++ends; });
  Engine::Subscription close = drugs.OnCloseEyes.Add([this] { ++closes; });

  InDrugsTest() {
    drugs.Inject(&player, &time, &restarter, &audio);
    drugs.Set(6.0f, "Giggle", {Engine::AnimationClip::Make("Wave", 0.5f), Engine::AnimationClip::Make("Bow", 1.5f)});
    Start(guard);
  }
};

TEST_P(InDrugsTest, the_drugged_state_ends_by_its_countdown_with_the_event_and_otherwise_without_it) {
  const DrugCase& c = GetParam();
  Engine::Task<> begun = drugs.BeginBehaviour(guard.animator, life.Token());
  EXPECT_TRUE(drugs.InDrugs());
  EXPECT_EQ(closes, 1);
  ASSERT_EQ(audio.played.size(), 1u);
  EXPECT_EQ(audio.played[0].name, "Giggle");
  EXPECT_EQ(audio.played[0].at, &guard.go->transform());
  EXPECT_FALSE(guard.walker->Walking());

  if (c.ending == Ending::Countdown) {
    StepSeconds(5.9);
    EXPECT_FALSE(begun.IsCompleted());
    EXPECT_TRUE(audio.stopped.empty());
    StepSeconds(0.2);
  } else {
    StepSeconds(2.0);
    switch (c.ending) {
      case Ending::Caught: player.OnCatched.Raise(); break;
      case Ending::DeadByAccident: player.OnDeadByAccident.Raise(); break;
      case Ending::EndOfGame: restarter.EndGame(); break;
      default: drugs.SetBehaviourFinished(); break;
    }
  }
  EXPECT_TRUE(begun.IsCompleted());
  // Only an interruption or the finish clear the flag; after the countdown the next behaviour's
  // change finishes this one.
  EXPECT_EQ(drugs.InDrugs(), c.ending == Ending::Countdown);
  EXPECT_EQ(audio.stopped, std::vector<std::string>{"Giggle"});
  EXPECT_EQ(ends, c.endRaised ? 1 : 0);
  // The countdown of an interrupted state ends nothing later.
  StepSeconds(5.0);
  EXPECT_EQ(ends, c.endRaised ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, InDrugsTest,
                         testing::Values(DrugCase{Ending::Countdown, true}, DrugCase{Ending::Caught, false},
                                         DrugCase{Ending::DeadByAccident, false}, DrugCase{Ending::EndOfGame, false},
                                         DrugCase{Ending::Finished, false}));

}  // namespace
}  // namespace Orvalis::Testing
