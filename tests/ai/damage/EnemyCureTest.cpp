// Curing an enemy into another character and a minion's narcolepsy, on a whole patrolling enemy of
// the test level, frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/damage/Curing.h"
#include "ai/damage/Hittables.h"
#include "ai/damage/MinionNarcolepsyBehaviour.h"
#include "core/utils/IOrvalisFactory.h"
#include "platform/animation/AnimationClip.h"
#include "platform/level/templates/Instantiate.h"
#include "platform/level/templates/Prefab.h"

namespace Orvalis::Testing {
namespace {

// Really instantiates the prefab, and also counts the calls and remembers the latest object
// without owning it.
class CountingFactory final : public Utils::IOrvalisFactory {
 public:
  Engine::GameObject& InstantiatePrefab(const Engine::ObjectTemplate& prefab) override {
    ++made;
    last = &Engine::Instantiate(prefab);
    return *last;
  }
  int made = 0;
  Engine::GameObject* last = nullptr;
};

// The enemy is declared before the cure because the cure is added to its object. The constructor
// injects the factory and sets the prefab before the start, then lets the enemy patrol for half a
// second so that the cure meets it in motion.
struct CureTest : EnemySceneTest {
  Enemy guard = MakeMortalEnemy({-3.0f, 0.0f, -3.0f});
  CountingFactory factory;
  Game::IA::EnemyCurableReplace& cure = guard.go->AddComponent<Game::IA::EnemyCurableReplace>();

  CureTest() {
    cure.Inject(&factory, nullptr);
    cure.SetPrefabToReplace(loader.TemplateFromString(R"({"name": "Villager", "components": []})", "Villager.json"));
    Start(guard);
    StepSeconds(0.5);
  }
};

TEST_F(CureTest, two_cures_in_one_frame_make_one_replacement_where_the_enemy_stood) {
  cure.Cure();
  cure.Cure();
  // Checked before any frame is stepped: the first call already closes the cure and ends the life,
  // which is what keeps the second call from making another villager.
  EXPECT_FALSE(cure.CanCure());
  EXPECT_FALSE(guard.life->IsAlive());
  EXPECT_FALSE(guard.sight->open);  // the AI is stopped
  // The replacement is not made at once but within this quarter of a second, after which the old
  // enemy is switched off rather than left beside it.
  StepSeconds(0.25);
  EXPECT_EQ(factory.made, 1);
  EXPECT_FALSE(guard.go->ActiveSelf());
  ASSERT_NE(factory.last, nullptr);
  EXPECT_EQ(factory.last->Name(), "Villager(Clone)");
  // The old enemy has shrunk on the way, and its scale can still be read because the object is
  // inactive and not destroyed.
  EXPECT_NEAR(guard.go->transform().LocalScale().x, 0.5f, 1e-3f);
}

// Records each change between sleeping and waking with its frame number, so the tests can turn
// differences between frames into seconds. The subscription is declared after the list it writes
// to and is therefore destroyed before it.
struct NarcolepsyTest : EnemySceneTest {
  Enemy minion = MakeMortalEnemy({-3.0f, 0.0f, -3.0f}, "Minion");
  Game::IA::MinionNarcolepsyBehaviour& narcolepsy = minion.go->AddComponent<Game::IA::MinionNarcolepsyBehaviour>();
  std::vector<std::pair<bool, int>> sleeps;  // (asleep, frame)
  int begun = 0;
  Engine::Subscription s = minion.disabling->OnTemporarilyDisabled.Add(
      [this](bool on) { sleeps.emplace_back(on, static_cast<int>(Engine::Time::FrameCount())); });

  NarcolepsyTest() {
    // 3 is the sleep in seconds and 6 the interval before it, as the tests below measure them.
    narcolepsy.Set(Engine::AnimationClip::Make("Sleep", 1.0f), 3.0f, 6.0f, minion.animator, minion.disabler,
                   minion.disabling);
    narcolepsy.Inject(nullptr, &tokens);
    begun = static_cast<int>(Engine::Time::FrameCount());  // its countdown begins at the next frame
    Start(minion);
  }
};

TEST_F(NarcolepsyTest, the_minion_sleeps_after_its_interval_wakes_after_its_sleep_and_counts_again) {
  // Two intervals and one sleep take 6 + 3.2 + 6 = 15.2 s, so 16 s are enough to see the third
  // change.
  StepSeconds(16.0);
  ASSERT_GE(sleeps.size(), 3u);
  EXPECT_TRUE(sleeps[0].first);
  EXPECT_NEAR((sleeps[0].second - begun) / 60.0, 6.0, 0.1);
  EXPECT_FALSE(sleeps[1].first);
  // From falling asleep to waking takes slightly longer than the 3 s that were set.
  EXPECT_NEAR((sleeps[1].second - sleeps[0].second) / 60.0, 3.2, 0.1);
  EXPECT_TRUE(sleeps[2].first);
  EXPECT_NEAR((sleeps[2].second - sleeps[1].second) / 60.0, 6.0, 0.1);
}

TEST_F(NarcolepsyTest, a_hit_stops_the_countdown_and_walking_again_restarts_it_from_the_full_interval) {
  auto& item = minion.go->AddComponent<Game::IA::HittableByItem>();
  item.Set(minion.hitter, "hit", 1.0f);
  // One second before the countdown would end. Had the hit merely paused it, the sleep would come
  // about 1 s after the enemy is back instead of 6.
  StepSeconds(5.0);
  Engine::Task<> hit = item.GetHitByItem();
  EXPECT_FALSE(narcolepsy.Narcolepsy());
  // Stops after 600 frames, 10 s, so a hit that does not end cannot hang the test.
  StepUntil([&] { return hit.IsCompleted(); }, 600);
  const int back = static_cast<int>(Engine::Time::FrameCount());
  EXPECT_TRUE(narcolepsy.Narcolepsy());
  EXPECT_TRUE(sleeps.empty());
  // Half a second more than the full interval, counted from the frame in which the hit was over.
  StepSeconds(6.5);
  ASSERT_FALSE(sleeps.empty());
  EXPECT_NEAR((sleeps[0].second - back) / 60.0, 6.0, 0.1);
}

}  // namespace
}  // namespace Orvalis::Testing
