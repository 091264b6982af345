// Stats by numbered level: the leveling curves written into each level's record when the provider
// is created, the current record, and levelling within the list.
#include <gtest/gtest.h>

#include "ai/controller/EnemyLevelProvider.h"
#include "core/scriptables/EnemyStatsData.h"
#include "core/scriptables/IGameLevelingData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "support/SceneTest.h"

namespace Orvalis::Testing {
namespace {

// Walk 1 + level, run 2 + 2 level, hearing 10 - level, see angle 60 + 10 level.
class LinearLeveling final : public Scriptables::IGameLevelingData, public Scriptables::IGameLevelingDataAsset {
 public:
  // The level is the horizontal axis of the curves. From (0, 1) to (10, 11) the walk speed gains 1
  // per level, so level 2 walks at 3; the hearing curve falls from 10 to 0 and gives 8 there.
  Engine::AnimationCurve walk = Engine::AnimationCurve::Linear(0, 1, 10, 11);
  Engine::AnimationCurve run = Engine::AnimationCurve::Linear(0, 2, 10, 22);
  Engine::AnimationCurve hear = Engine::AnimationCurve::Linear(0, 10, 10, 0);
  Engine::AnimationCurve see = Engine::AnimationCurve::Linear(0, 60, 10, 160);
  const Engine::AnimationCurve& EnemyWalkSpeedByLevel() const override { return walk; }
  const Engine::AnimationCurve& EnemyRunSpeedByLevel() const override { return run; }
  const Engine::AnimationCurve& EnemyHearDistanceByLevel() const override { return hear; }
  const Engine::AnimationCurve& EnemySeeAngleByLevel() const override { return see; }
  int GetPrizeForLevel(int, bool) const override { return 0; }
  // The object is its own asset. Data() is const but returns a mutable pointer, hence the cast;
  // the fixture's instance is not const, so the pointer may be written through.
  Scriptables::IGameLevelingDataAsset* Data() const override { return const_cast<LinearLeveling*>(this); }
};

// The fixture keeps shared ownership of the records, so a test can read in them what the provider
// wrote and compare the current stats by address.
struct LevelProviderTest : Engine::Testing::SceneTest {
  LinearLeveling leveling;
  std::vector<std::shared_ptr<Game::IA::EnemyStatsData>> levels{
      Game::IA::EnemyStatsData::Create(), Game::IA::EnemyStatsData::Create(), Game::IA::EnemyStatsData::Create()};

  // Levels and data are handed over while the construction scope is open, and the scope closes on
  // return. The tests read the records right afterwards without stepping a frame, so the curves
  // have to be applied by then.
  Game::IA::EnemyLevelProvider& Make(std::int32_t level, Scriptables::IGameLevelingData* data) {
    Engine::Runtime::ConstructionScope scope(runtime);
    auto& provider = Create("Enemy").AddComponent<Game::IA::EnemyLevelProvider>();
    provider.Set(levels, level);
    provider.Inject(data);
    return provider;
  }
};

TEST_F(LevelProviderTest, each_level_record_takes_the_curves_at_its_index_and_the_authored_level_is_current) {
  auto& provider = Make(1, &leveling);
  for (int i = 0; i < 3; ++i) {
    // At index 2 the four checks expect walk 3, run 6, hearing 8 and angle 80. Records other than
    // the current one are filled as well.
    EXPECT_FLOAT_EQ(levels[i]->Speed(), 1.0f + i);
    EXPECT_FLOAT_EQ(levels[i]->RunSpeed(), 2.0f + 2.0f * i);
    EXPECT_FLOAT_EQ(levels[i]->HearNoiseDistance(), 10.0f - i);
    EXPECT_FLOAT_EQ(levels[i]->SeeAngle(), 60.0f + 10.0f * i);
  }
  EXPECT_EQ(provider.CurrentStats(), levels[1].get());
}

// Starting at 1, the second LevelUp stays at 2, the last index. Three LevelDown calls then give 1,
// 0 and 0 again, so the level stops at the ends and does not wrap round.
TEST_F(LevelProviderTest, levelling_stays_within_the_list) {
  auto& provider = Make(1, &leveling);
  provider.LevelUp();
  provider.LevelUp();
  EXPECT_EQ(provider.NumericalLevel(), 2);
  EXPECT_EQ(provider.CurrentStats(), levels[2].get());
  provider.LevelDown();
  provider.LevelDown();
  provider.LevelDown();
  EXPECT_EQ(provider.NumericalLevel(), 0);
  EXPECT_EQ(provider.CurrentStats(), levels[0].get());
  provider.LevelUp();
  // From level 1 the reset goes to the first record, not to the authored level, which is 1 here.
  provider.LevelReset();
  EXPECT_EQ(provider.CurrentStats(), levels[0].get());
}

TEST_F(LevelProviderTest, without_leveling_data_the_records_keep_their_values_and_it_says_so) {
  // Set before Make, where the curves would be applied. The walk curve gives 1 at level 0, so a
  // kept 3.5 proves that nothing was written.
  levels[0]->SetSpeed(3.5f);
  auto& provider = Make(0, nullptr);
  EXPECT_FLOAT_EQ(levels[0]->Speed(), 3.5f);
  EXPECT_EQ(provider.CurrentStats(), levels[0].get());
  EXPECT_TRUE(log.Contains("no leveling data"));
}

TEST_F(LevelProviderTest, an_authored_level_beyond_the_list_reads_as_the_last_and_an_empty_list_has_no_stats) {
  // Level 7 with three records reads index 2.
  EXPECT_EQ(Make(7, &leveling).CurrentStats(), levels[2].get());
  levels.clear();
  auto& empty = Make(0, &leveling);
  // Levelling up must cope with a list that has no last index; the stats then read as null rather
  // than as some element.
  empty.LevelUp();
  EXPECT_EQ(empty.CurrentStats(), nullptr);
}

}  // namespace
}  // namespace Orvalis::Testing
