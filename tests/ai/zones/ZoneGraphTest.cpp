// The zone graph's queries on the test level (zones A - B - C, C an escape zone, a disabled
// connector A - C), the locations manager, and draws repeated with a fixed seed.
#include <map>

#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/zones/AIZoneLimits.h"
#include "ai/zones/LocationsManager.h"

namespace Orvalis::Testing {
namespace {

using Game::IA::Location;
using Game::IA::ZoneTrigger;
using Game::IA::ZoneWaypointData;

// A detector the test places in zones directly.
class PlacedDetector final : public Game::IA::IZoneDetector {
 public:
  Game::IA::ILocationTrigger* current = nullptr;
  Game::IA::ILocationTrigger* previous = nullptr;
  Game::IA::IAIZoneLimits* limits = nullptr;
  Game::IA::ILocationTrigger* PreviousZone() const override { return previous; }
  Game::IA::ILocationTrigger* CurrentZone() const override { return current; }
  Game::IA::IHintTrigger* CurrentHintTrigger() const override { return nullptr; }
  void ForceZone(Game::IA::ILocationTrigger* zone) override { current = previous = zone; }
  Game::IA::IAIZoneLimits* ZoneLimits() const override { return limits; }
};

struct ZoneGraphTest : EnemySceneTest {
  PlacedDetector detector;
  ZoneGraphTest() { zones.OnStartGame(); }

  ZoneTrigger* ZoneOf(ZoneWaypointData* waypoint) {
    return waypoint ? waypoint->gameObject().GetComponentInParent<ZoneTrigger>() : nullptr;
  }
  // How often each zone is the answer of `query` over many draws.
  template <class Q>
  std::map<ZoneTrigger*, int> Tally(Q query, int draws = 1000) {
    std::map<ZoneTrigger*, int> tally;
    for (int i = 0; i < draws; ++i) ++tally[ZoneOf(query())];
    return tally;
  }
};

TEST_F(ZoneGraphTest, a_patrol_in_a_zone_with_two_waypoints_stays_in_2_cases_of_10_at_the_first_one_away) {
  detector.current = zoneA;
  const glm::vec3 atFirst = zoneA->Waypoints()[0]->Position();
  int stayed = 0;
  for (int i = 0; i < 1000; ++i) {
    ZoneWaypointData* answer = zones.GetDestinationToPatrol(detector, atFirst);
    if (ZoneOf(answer) == zoneA) {
      EXPECT_EQ(answer, zoneA->Waypoints()[1]);
      ++stayed;
    } else {
      EXPECT_EQ(ZoneOf(answer), zoneB);  // the only enabled way out of A
    }
  }
  EXPECT_NEAR(stayed, 200, 40);
}

TEST_F(ZoneGraphTest, a_zone_with_one_waypoint_never_stays_and_an_escape_zone_is_never_a_patrol_destination) {
  // From C (one waypoint) the only neighbour is B; from B, having come from A, only C is new, but
  // escape zones are never chosen: back to A.
  detector.current = zoneC;
  for (auto [zone, count] : Tally([&] { return zones.GetDestinationToPatrol(detector, {26.0f, 0.0f, 0.0f}); }))
    EXPECT_EQ(zone, zoneB) << count;
  detector.current = zoneB;
  detector.previous = zoneA;
  auto tally = Tally([&] { return zones.GetDestinationToPatrol(detector, {14.0f, 0.0f, 0.0f}); });
  EXPECT_EQ(tally.count(zoneC), 0u);
  EXPECT_GT(tally[zoneA], 700);  // the back zone, the only other way; B itself in 2 of 10
}

TEST_F(ZoneGraphTest, a_patrol_does_not_walk_back_while_another_way_exists_and_two_connections_double_a_chance) {
  ZoneTrigger& zoneD = Zone<ZoneTrigger>("ZoneD", {14.0f, 1.0f, 8.0f}, {4.0f, 2.0f, 4.0f}, {{14.0f, 0.0f, 8.0f}});
  connector->SetConnections({{zoneA, zoneB}, {zoneB, zoneC}, {zoneB, &zoneD}, {&zoneD, zoneB}});
  zones.OnStartGame();
  detector.current = zoneB;
  detector.previous = zoneA;
  auto tally = Tally([&] { return zones.GetDestinationToPatrol(detector, {12.0f, 0.0f, -2.0f}); });
  EXPECT_EQ(tally.count(zoneA), 0u);
  EXPECT_EQ(tally[&zoneD] + tally[zoneB], 1000);
  // Opening A - C adds nothing for B; disabling the only connector leaves the back zone.
  disabledConnector->SetConnectorEnabled(true);
  connector->SetConnectorEnabled(false);
  auto back = Tally([&] { return zones.GetDestinationToPatrol(detector, {12.0f, 0.0f, -2.0f}); });
  EXPECT_GT(back[zoneA], 700);
}

TEST_F(ZoneGraphTest, zone_limits_keep_patrols_and_searches_in_the_walkable_zones_except_for_the_way_back) {
  ZoneTrigger& zoneD = Zone<ZoneTrigger>("ZoneD", {14.0f, 1.0f, 8.0f}, {4.0f, 2.0f, 4.0f}, {{14.0f, 0.0f, 8.0f}});
  connector->SetConnections({{zoneA, zoneB}, {zoneB, zoneC}, {zoneB, &zoneD}});
  zones.OnStartGame();
  auto& limits = Create("Limits").AddComponent<Game::IA::AIZoneLimits>();
  limits.SetWalkableZones({zoneA, zoneB});
  detector.limits = &limits;
  detector.current = zoneB;
  detector.previous = zoneA;
  auto patrols = Tally([&] { return zones.GetDestinationToPatrol(detector, {12.0f, 0.0f, -2.0f}); });
  EXPECT_EQ(patrols.count(&zoneD), 0u);
  EXPECT_GT(patrols[zoneA], 700);
  auto searches = Tally([&] { return zones.GetDestinationToSearch(detector, {}); });
  EXPECT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches.count(zoneA), 1u);
}

TEST_F(ZoneGraphTest, a_search_prefers_the_hiding_place_waypoints_of_the_zone_it_draws) {
  detector.current = zoneA;
  for (int i = 0; i < 20; ++i) {
    ZoneWaypointData* answer = zones.GetDestinationToSearch(detector, {});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->gameObject().Name(), "ZoneBHiding3");
  }
}

TEST_F(ZoneGraphTest, queries_without_a_place_answer_no_waypoint_and_say_why) {
  detector.current = nullptr;
  EXPECT_EQ(zones.GetDestinationToPatrol(detector, {}), nullptr);
  EXPECT_TRUE(log.Contains("Ha pedido destination para patrol y el currentZone es null"));
  EXPECT_EQ(zones.GetDestinationToSearch(detector, {}), nullptr);
  EXPECT_TRUE(log.Contains("ERROR: No puede haber una zona sin conexion a otra"));
  EXPECT_EQ(zones.GetWaypointToEscapeFromCurrentLocation(detector), nullptr);
  EXPECT_EQ(zones.GetStartZoneForLocation(detector, Location{4}), nullptr);
  EXPECT_TRUE(log.Contains("la zona es null"));
  EXPECT_FALSE(zones.IsInEscapeZone(detector, {26.0f, 0.0f, 0.0f}));
}

TEST_F(ZoneGraphTest, the_escape_queries_answer_within_the_current_location) {
  detector.current = zoneB;
  EXPECT_EQ(zones.GetWaypointToEscapeFromCurrentLocation(detector), zoneC->Waypoints()[0]);
  EXPECT_EQ(zones.GetStartZoneForLocation(detector, Location::Initial), zoneC);
  // Inside the escape zone's box (tested 0.5 m above the position), not beside it.
  EXPECT_TRUE(zones.IsInEscapeZone(detector, {26.0f, 0.0f, 2.5f}));
  EXPECT_FALSE(zones.IsInEscapeZone(detector, {21.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(zones.IsInEscapeZone(detector, {26.0f, 1.6f, 0.0f}));
}

TEST_F(ZoneGraphTest, zones_of_an_unloaded_game_are_forgotten_until_the_next_game_collects_them) {
  detector.current = zoneC;
  Engine::Destroy(zoneB->gameObject());
  Step();
  // The remaining connection B - C has lost an end: from C nothing but C itself is left.
  EXPECT_EQ(ZoneOf(zones.GetDestinationToPatrol(detector, {26.0f, 0.0f, 0.0f})), zoneC);
}

TEST_F(ZoneGraphTest, a_position_belongs_to_the_first_location_area_holding_it_else_to_the_silent_location) {
  auto& manager = Create("Locations").AddComponent<Game::IA::LocationsManager>();
  Engine::BoxCollider* a = zoneA->GetComponent<Engine::BoxCollider>();
  Engine::BoxCollider* b = zoneB->GetComponent<Engine::BoxCollider>();
  Game::IA::LocationCollider first{Location{3}, {a}};
  Game::IA::LocationCollider second{Location{4}, {a, b}};
  manager.SetLocationsColliders({first, second});
  EXPECT_EQ(manager.GetLocationFromPosition({0.0f, 1.0f, 0.0f}), Location{3});
  EXPECT_EQ(manager.GetLocationFromPosition({14.0f, 1.0f, 0.0f}), Location{4});
  EXPECT_EQ(manager.GetLocationFromPosition({26.0f, 1.0f, 0.0f}), Location::SilentLocation);
}

}  // namespace
}  // namespace Orvalis::Testing
