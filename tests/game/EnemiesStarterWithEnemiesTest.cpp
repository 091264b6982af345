// The enemies starter of the main sequence with real enemies: every active one starts patrolling
// from its own start, all stop at once, and the marked ones hide around a cutscene and come back
// in the state they had.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/controller/DisableOnCutscenes.h"
#include "game/EnemiesStarter.h"

namespace Orvalis::Testing {
namespace {

using Game::IA::State;

struct EnemiesStarterWithEnemiesTest : EnemySceneTest {
  Enemy first = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, &Waypoint(*zoneA, 0), State::Patrol, "First");
  // Seeing the player takes this enemy from Patrol to Rest. The cutscene test uses that to bring
  // it into a state other than the one it starts in.
  Enemy second = MakeEnemy({12.0f, 0.0f, -2.0f}, {{State::Patrol, Game::IA::Transition::SeePlayer, State::Rest}},
                           &Waypoint(*zoneB, 0), State::Patrol, "Second");
  Game::EnemiesStarter& starter = Add<Game::EnemiesStarter>();

  EnemiesStarterWithEnemiesTest() {
    starter.SetEnemies({first.go, second.go});
    starter.Inject(player);
    zones.OnStartGame();
  }
  void StartAll() {
    // Real starts take frames to finish, so the task is stepped to its end, for 240 steps at most.
    // A failed assertion leaves only this helper, not the calling test.
    Engine::Task<> start = starter.StartEnemies(life.Token());
    ASSERT_TRUE(StepUntil([&] { return start.IsCompleted(); }, 240));
  }
};

TEST_F(EnemiesStarterWithEnemiesTest, every_active_enemy_starts_patrolling_from_its_own_start) {
  second.go->SetActive(false);
  StartAll();
  EXPECT_EQ(first.Current(), State::Patrol);
  EXPECT_TRUE(first.walker->Walking());
  // The inactive enemy was passed over, so no behaviour was ever created for it.
  EXPECT_EQ(second.ai->EnemyBehaviour(), nullptr);
  second.go->SetActive(true);
  StartAll();
  EXPECT_EQ(second.Current(), State::Patrol);
  EXPECT_EQ(second.detector->CurrentZone(), zoneB);
}

TEST_F(EnemiesStarterWithEnemiesTest, stopping_the_enemies_stops_their_walk_and_closes_their_eyes) {
  StartAll();
  // Lets the walks get under way, so the stop has movement to end.
  Step(30);
  starter.StopEnemies();
  for (Enemy* e : {&first, &second}) {
    EXPECT_FALSE(e->walker->Walking());
    EXPECT_FALSE(e->sight->open);
    EXPECT_EQ(e->hearing->OnHearNoise.ListenerCount(), 0u);
  }
  const glm::vec3 at = first.go->transform().Position();
  Step(30);
  EXPECT_LT(glm::distance(first.go->transform().Position(), at), 0.3f);  // no more than its braking
}

TEST_F(EnemiesStarterWithEnemiesTest, a_marked_enemy_hides_during_a_cutscene_and_comes_back_in_its_state) {
  second.go->AddComponent<Game::IA::DisableOnCutscenes>();
  StartAll();
  // Moves the second enemy from Patrol to Rest through the transition given in the fixture.
  second.sight->OnTargetSeen.Raise();
  ASSERT_EQ(second.Current(), State::Rest);
  starter.HideEnemiesOnCutscene();
  EXPECT_FALSE(second.go->ActiveSelf());
  EXPECT_TRUE(first.go->ActiveSelf());
  starter.ShowEnemiesAfterCutscene(false);
  // The first Rest counted one beginning and the return must add another. The state alone could
  // still be the one left from before the hide.
  ASSERT_TRUE(StepUntil([&] { return second.rest->begun >= 2; }, 240));
  EXPECT_TRUE(second.go->ActiveSelf());
  EXPECT_EQ(second.Current(), State::Rest);
}

}  // namespace
}  // namespace Orvalis::Testing
