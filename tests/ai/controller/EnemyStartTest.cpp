// Enemy stats by difficulty or level, the random start waypoint, and the location changer.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/controller/EnemyProperties.h"
#include "ai/movement/EnemyLocationChanger.h"
#include "ai/zones/AIZoneLimits.h"
#include "core/scriptables/EnemyStatsData.h"
#include "core/scriptables/IEnemyAsset.h"

namespace Orvalis::Testing {
namespace {

using Data::DifficultyMode;
using Game::IA::Location;

// Hard is listed twice so that a lookup taking the last match would return the wrong record, and
// Medium is left out to exercise a mode without an entry.
class TwoModesAsset final : public Game::IA::IEnemyAsset {
 public:
  std::shared_ptr<Game::IA::EnemyStatsData> easy = Game::IA::EnemyStatsData::Create();
  std::shared_ptr<Game::IA::EnemyStatsData> hard = Game::IA::EnemyStatsData::Create();
  std::shared_ptr<Game::IA::EnemyStatsData> secondHard = Game::IA::EnemyStatsData::Create();
  std::vector<Game::IA::EnemyStatsByGameMode> entries{
      {DifficultyMode::Easy, easy}, {DifficultyMode::Hard, hard}, {DifficultyMode::Hard, secondHard}};
  std::string name = "Guard";
  const std::string& EnemyName() const override { return name; }
  const std::vector<Game::IA::EnemyStatsByGameMode>& Stats() const override { return entries; }
};

// A component, so that it can be added to the same object as the properties. Its level calls do
// nothing because the test needs just one recognisable record.
class FixedLevel final : public Engine::Component, public Game::IA::IEnemyLevelProvider {
 public:
  std::shared_ptr<Game::IA::EnemyStatsData> stats = Game::IA::EnemyStatsData::Create();
  Game::IA::IEnemyStats* CurrentStats() const override { return stats.get(); }
  void LevelDown() override {}
  void LevelReset() override {}
  void LevelUp() override {}
};

struct EnemyStartTest : EnemySceneTest {};

TEST_F(EnemyStartTest, the_stats_are_the_first_entry_of_the_difficulty_unless_a_level_provider_decides) {
  TwoModesAsset asset;
  auto& properties = Create("Enemy").AddComponent<Game::IA::EnemyProperties>();
  properties.SetData(&asset);
  properties.Inject(&settings);
  settings.SetDifficultyMode(DifficultyMode::Hard);
  EXPECT_EQ(properties.CurrentStats(), asset.hard.get());
  settings.SetDifficultyMode(DifficultyMode::Easy);
  EXPECT_EQ(properties.CurrentStats(), asset.easy.get());
  settings.SetDifficultyMode(DifficultyMode::Medium);
  // A mode without an entry gives null and a log line, so callers have to be ready for missing
  // stats.
  EXPECT_EQ(properties.CurrentStats(), nullptr);
  EXPECT_TRUE(log.Contains("no stats for difficulty mode 2"));
  // The mode is still Medium, for which the asset has nothing, so a record can only come from the
  // provider. It is added after earlier reads, which shows that the provider is looked up again
  // and not settled by the first call.
  auto& level = properties.gameObject().AddComponent<FixedLevel>();
  EXPECT_EQ(properties.CurrentStats(), level.stats.get());
}

TEST_F(EnemyStartTest, a_random_start_is_drawn_at_every_start_among_the_walkable_zones_available_as_start_points) {
  zoneA->SetAvailableAsStartPoint(false);
  Enemy e = [&] {
    // The zone limits and the random flag are set before the scope closes, so the enemy is
    // complete with them when its construction ends.
    Engine::Runtime::ConstructionScope scope(runtime);
    Enemy made = MakeEnemy({-3.0f, 0.0f, -3.0f});
    made.go->AddComponent<Game::IA::AIZoneLimits>().SetWalkableZones({zoneA, zoneB});
    made.begin->SetUseRandomWaypoint(true);
    return made;
  }();
  std::set<Engine::Transform*> places;
  // Zone B offers three places, two waypoints and a hiding place. If each is equally likely, 40
  // draws miss one of them with a chance of about 3 x (2/3)^40, under one in a million.
  for (int i = 0; i < 40; ++i) places.insert(e.begin->BeginInTransform());
  EXPECT_EQ(places, (std::set<Engine::Transform*>{&Waypoint(*zoneB, 0), &Waypoint(*zoneB, 1),
                                                   &zoneB->HidingPlacesWaypoints()[0]->transform()}));
  // Started there, the enemy stands in zone B.
  Start(e);
  // Start makes a draw of its own, and zone A is still closed to starts, so whichever place comes
  // up lies in zone B.
  EXPECT_EQ(e.detector->CurrentZone(), zoneB);
  EXPECT_GT(e.go->transform().Position().x, 9.0f);

  // With no zone available, any walkable zone.
  zoneB->SetAvailableAsStartPoint(false);
  // Collects the zone above each drawn place, since here it matters which zones take part and not
  // which waypoint was drawn.
  std::set<Game::IA::ZoneTrigger*> zonesDrawn;
  for (int i = 0; i < 40; ++i)
    zonesDrawn.insert(e.begin->BeginInTransform()->gameObject().GetComponentInParent<Game::IA::ZoneTrigger>());
  EXPECT_EQ(zonesDrawn.size(), 2u);
}

// The player belongs to the base class and so exists before the member initialisers inject it into
// a changer. The constructor then gives that player the detector through which the tests place it.
struct LocationChangerTest : EnemySceneTest {
  Game::IA::ZoneDetector& playerDetector = Create("PlayerBody").AddComponent<Game::IA::ZoneDetector>();
  Game::IA::EnemyLocationChanger& changer = Changer("Changer");

  LocationChangerTest() { player.zoneDetector = &playerDetector; }
  Game::IA::EnemyLocationChanger& Changer(const std::string& name) {
    auto& c = Create(name).AddComponent<Game::IA::EnemyLocationChanger>();
    c.Inject(&player);
    return c;
  }
  // The player stands in a zone of `location`.
  void PlayerIn(Location location) {
    // Nothing has to move: zone A itself takes the wanted location, and the detector is told that
    // the player is in it.
    zoneA->SetZoneLocation(location);
    playerDetector.ForceZone(zoneA);
  }
  std::map<int, int> Leaves(int count) {
    std::map<int, int> tally;
    for (int i = 0; i < count; ++i) {
      // Every round starts from location 3 again, so the rounds are comparable and 3 is the
      // location being left. The task is not awaited; the location is read right after the call,
      // which relies on the change being made before the call returns.
      changer.SetLocation(Location{3});
      changer.LeaveLocation({}).Forget();
      ++tally[static_cast<int>(changer.Location())];
    }
    return tally;
  }
};

TEST_F(LocationChangerTest, seven_leaves_in_nine_go_where_the_player_is_and_the_rest_draw_another_location) {
  PlayerIn(Location{4});
  auto tally = Leaves(9000);
  // Asked with count because the index operator would insert a missing location with a tally of 0.
  EXPECT_EQ(tally.count(3), 0u);
  // 7/9 + 2/9 x 1/4 of the draws among 1, 2, 4 and 5.
  EXPECT_NEAR(tally[4], 7500, 200);
  for (int other : {1, 2, 5}) EXPECT_NEAR(tally[other], 500, 100) << other;
}

// In both cases the share that follows the player drops out, and 4000 leaves divide evenly among
// 1, 2, 4 and 5, which makes 1000 each.
TEST_F(LocationChangerTest, a_player_in_the_silent_location_or_in_the_enemys_is_not_followed) {
  for (Location where : {Location::SilentLocation, Location{3}}) {
    PlayerIn(where);
    auto tally = Leaves(4000);
    EXPECT_EQ(tally.count(3), 0u);
    for (int other : {1, 2, 4, 5}) EXPECT_NEAR(tally[other], 1000, 120) << other;
  }
}

TEST_F(LocationChangerTest, a_forced_location_wins_once) {
  PlayerIn(Location{4});
  changer.SetLocation(Location{3});
  // 5 is neither the location being left nor the player's, so arriving there on the first leave
  // points to the forced value.
  changer.ForceNextLocation(Location{5});
  changer.LeaveLocation({}).Forget();
  EXPECT_EQ(changer.Location(), Location{5});
  // Once the forced value is used up, a leave goes to the player's location 5 times in 6. Thirty
  // in a row would do so about once in 240 runs, so the fixed seed keeps the result repeatable.
  Engine::Random::InitState(1);
  std::set<int> next;
  for (int i = 0; i < 30; ++i) {
    changer.SetLocation(Location{3});
    changer.LeaveLocation({}).Forget();
    next.insert(static_cast<int>(changer.Location()));
  }
  EXPECT_GT(next.size(), 1u);
}

TEST_F(LocationChangerTest, a_leaders_change_is_announced_by_its_follower_first) {
  std::vector<std::string> order;
  auto& follower = Changer("Follower");
  Engine::Subscription a = follower.OnStartInNewLocation.Add([&](Location l) {
    order.push_back("follower " + std::to_string(static_cast<int>(l)));
  });
  Engine::Subscription b = changer.OnStartInNewLocation.Add([&](Location l) {
    order.push_back("leader " + std::to_string(static_cast<int>(l)));
  });
  changer.SetFollower(&follower);
  // Only the leader is told to change. The follower takes the same location and announces it
  // before the leader does, which the shared list records in order.
  changer.ChangeLocation(Location{4});
  EXPECT_EQ(order, (std::vector<std::string>{"follower 4", "leader 4"}));
  EXPECT_EQ(follower.Location(), Location{4});
  EXPECT_EQ(changer.Location(), Location{4});
}

}  // namespace
}  // namespace Orvalis::Testing
