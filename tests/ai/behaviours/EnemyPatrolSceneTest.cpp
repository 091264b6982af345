// A guard patrolling the test level frame by frame: it walks to waypoints of the zone graph,
// idles at each, moves on through enabled connectors, and its idle ends early on a noise and
// without acting when the guard is destroyed.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace Orvalis::Testing {
namespace {

using Game::IA::Location;
using Game::IA::State;

// Runs a guard's patrol on the test level and follows it through its events: waypoints reached,
// zones entered, noises heard and new destinations. The constructor fixes the idle time and the
// speed before the guard starts, and the tests then step until it idles and disturb it there with
// a noise, a stopped clock or its destruction. Two tests depart from this: one builds its own
// guard with a body, and one raises the arrivals by hand.
struct EnemyPatrolSceneTest : EnemySceneTest {
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  std::vector<glm::vec3> reached;
  Engine::Subscription reaching = guard.patrol->OnReachPatrolWaypoint.Add(
      [this] { reached.push_back(guard.go->transform().Position()); });

  EnemyPatrolSceneTest() {
    // Equal bounds leave no randomness, so each idle lasts exactly 1 s and can be timed.
    guard.patrol->SetIdleTimes(1.0f, 1.0f);
    guard.walker->SetWalkSpeed(3.0f);
    Start(guard);
  }
};

TEST_F(EnemyPatrolSceneTest, the_guard_walks_from_zone_to_zone_and_idles_at_each_waypoint) {
  std::set<Game::IA::ILocationTrigger*> visited;
  Engine::Subscription entering =
      guard.detector->OnEnterZone.Add([&](Game::IA::ILocationTrigger* z, Engine::CancellationToken) { visited.insert(z); });
  StepSeconds(40.0);
  ASSERT_GE(reached.size(), 3u);
  // Every stop is at a waypoint of zone A or B, never in the escape zone.
  for (glm::vec3 at : reached) {
    // The escape zone's waypoint is at x = 26, so a stop there would fail.
    EXPECT_LT(at.x, 19.0f);
    EXPECT_TRUE(glm::distance(at, glm::vec3(-3.0f, 0.1f, -3.0f)) < 0.7f || glm::distance(at, glm::vec3(3.0f, 0.1f, 3.0f)) < 0.7f ||
                at.x > 9.0f)
        << at.x << " " << at.z;
  }
  bool inB = false;
  for (glm::vec3 at : reached) inB |= at.x > 9.0f;
  // Without this, a guard going round between the two waypoints of zone A would pass the checks
  // above.
  EXPECT_TRUE(inB);
  EXPECT_EQ(guard.Current(), State::Patrol);
  EXPECT_EQ(Errors(), 0u) << log.Text();
}

// With a body, the guard's own detector follows it through the zones' trigger boxes.
struct EnemyBodySceneTest : EnemySceneTest {};

TEST_F(EnemyBodySceneTest, the_guards_detector_reports_the_zones_its_body_walks_into) {
  Enemy guard = [&] {
    Engine::Runtime::ConstructionScope scope(runtime);
    Enemy made = MakeEnemy({-3.0f, 0.0f, -3.0f});
    auto& body = made.go->AddComponent<Engine::CapsuleCollider>();
    body.SetCenter({0.0f, 1.0f, 0.0f});
    body.SetRadius(0.4f);
    // Centred at height 1, the capsule reaches from y = 0.1 to y = 1.9 and so stays clear of the
    // floor.
    body.SetHeight(1.8f);
    made.go->AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    return made;
  }();
  guard.walker->SetWalkSpeed(3.0f);
  std::vector<Game::IA::ILocationTrigger*> entered;
  Engine::Subscription s = guard.detector->OnEnterZone.Add(
      [&](Game::IA::ILocationTrigger* z, Engine::CancellationToken) { entered.push_back(z); });
  Start(guard);
  ASSERT_TRUE(StepUntil([&] { return guard.go->transform().Position().x > 12.0f; }, 2400));
  // A few more frames let the zones' enter and exit reports arrive before the detector is read.
  Step(5);
  EXPECT_NE(std::find(entered.begin(), entered.end(), zoneB), entered.end());
  // Zone B alone: zone A must have been dropped on leaving it, and is kept only as the previous
  // zone.
  EXPECT_EQ(guard.detector->CurrentZones(), (std::vector<Game::IA::ILocationTrigger*>{zoneB}));
  EXPECT_EQ(guard.detector->PreviousZone(), zoneA);
}

TEST_F(EnemyPatrolSceneTest, an_idle_lasts_its_time_of_game_time_and_a_noise_ends_it_early) {
  ASSERT_TRUE(StepUntil([&] { return guard.patrol->Idling(); }, 2400));
  StepSeconds(0.9);
  EXPECT_TRUE(guard.patrol->Idling());
  // Frames go on but game time stands still, so these two seconds must not count towards the idle.
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(2.0);
  EXPECT_TRUE(guard.patrol->Idling());
  Engine::Time::SetTimeScale(1.0f);
  // 0.9 s and 0.15 s make 1.05 s of game time, just past the 1 s idle.
  StepSeconds(0.15);
  EXPECT_FALSE(guard.patrol->Idling());
  EXPECT_TRUE(guard.walker->Walking());

  ASSERT_TRUE(StepUntil([&] { return guard.patrol->Idling(); }, 2400));
  float heard = -1.0f;
  Engine::Subscription hearing = guard.patrol->OnPatrolHearNoise.Add([&](float d) { heard = d; });
  // One unit away, so the distance passed to the listener should be 1.
  const glm::vec3 noise = guard.go->transform().Position() + glm::vec3(1.0f, 0.0f, 0.0f);
  guard.hearing->OnHearNoise.Raise(noise, Location::Initial);
  EXPECT_FALSE(guard.patrol->Idling());
  EXPECT_NEAR(heard, 1.0f, 1e-3f);
  // The next waypoint is announced, then overridden by the noise: the guard walks to the noise.
  EXPECT_LT(glm::distance(guard.walker->Destination(), noise), 0.2f);
}

TEST_F(EnemyPatrolSceneTest, a_noise_in_the_silent_location_only_ends_the_idle) {
  ASSERT_TRUE(StepUntil([&] { return guard.patrol->Idling(); }, 2400));
  int heard = 0;
  Engine::Subscription hearing = guard.patrol->OnPatrolHearNoise.Add([&](float) { ++heard; });
  // So far outside the level that a guard heading for this noise would fail the check on its
  // destination below.
  guard.hearing->OnHearNoise.Raise({100.0f, 0.0f, 0.0f}, Location::SilentLocation);
  EXPECT_FALSE(guard.patrol->Idling());
  EXPECT_EQ(heard, 0);
  EXPECT_LT(guard.walker->Destination().x, 20.0f);
}

TEST_F(EnemyPatrolSceneTest, an_idle_pending_when_the_guard_is_destroyed_ends_without_acting) {
  ASSERT_TRUE(StepUntil([&] { return guard.patrol->Idling(); }, 2400));
  int announced = 0;
  Engine::Subscription s = guard.patrol->OnTargetNewPositionFound.Add([&](glm::vec3) { ++announced; });
  Engine::Destroy(*guard.go);
  // Twice the idle time, so the pending idle would have run out and announced a new target if it
  // still acted.
  StepSeconds(2.0);
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(Errors(), 0u) << log.Text();
}

TEST_F(EnemyPatrolSceneTest, with_zone_changes_the_eighth_destination_is_a_way_out_of_the_location) {
  guard.patrol->SetCanChangeZone(true);
  guard.patrol->SetIdleTimes(0.0f, 0.0f);
  std::vector<glm::vec3> destinations;
  Engine::Subscription s =
      guard.patrol->OnTargetNewPositionFound.Add([&](glm::vec3 p) { destinations.push_back(p); });
  for (int i = 0; i < 8; ++i) {
    // The arrival is raised by hand, so the guard need not walk there; with no idle time each
    // raise yields one destination.
    guard.walker->OnWalkingDestinationReached.Raise();
    Step();
  }
  ASSERT_EQ(destinations.size(), 8u);
  // Seven destinations stay inside the location; only the eighth, index 7, leads out of it.
  for (int i = 0; i < 7; ++i) EXPECT_LT(destinations[static_cast<size_t>(i)].x, 19.0f) << i;
  EXPECT_NEAR(destinations[7].x, 26.0f, 1e-3f);  // the escape zone's waypoint
}

}  // namespace
}  // namespace Orvalis::Testing
