// Climbing, teleporting, crouching and wandering on the test level with real navigation and
// physics, frame by frame at 1/60 s. A loft above room A (floor at y 2, z from 6 to 10) is reached
// only over an off-mesh link from (0, 0, 4) to (0, 2, 7).
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/movement/MovementAbilities.h"
#include "ai/movement/RandomWander.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/physics/CapsuleCollider.h"

namespace Orvalis::Testing {
namespace {

// Drives movement abilities frame by frame and judges them by positions, state flags and animator
// values. The link tests add a loft to the mesh, lay a link of a chosen area, create an agent with
// one ability, inject its services and only then send it to the loft. The crouch tests keep a
// guard still and move trigger volumes away from it. The wander tests silence a villager's own AI
// and let the wander component drive its walker.
struct AbilitiesTest : EnemySceneTest {
  AbilitiesTest() {
    // The slab is 0.2 m thick and centred at 1.9, which puts its top at y 2.
    Floor("Loft", {10.0f, 0.2f, 4.0f}, {0.0f, 1.9f, 8.0f});
    auto* surface = FindSurface();
    // The mesh has to be built after the loft is added, or the loft would not be walkable.
    surface->BuildNavMesh();
  }

  // Looks at root objects only, not their children, and answers null when none has a surface.
  Engine::NavMeshSurface* FindSurface() {
    for (Engine::GameObject* root : scene.GetRootGameObjects())
      if (auto* s = root->GetComponent<Engine::NavMeshSurface>()) return s;
    return nullptr;
  }

  // A link of that area from room A's floor up to the loft.
  void Link(int area) {
    Engine::Runtime::ConstructionScope scope(runtime);
    Engine::GameObject& bottom = Create("Bottom");
    bottom.transform().SetPosition({0.0f, 0.0f, 4.0f});
    Engine::GameObject& top = Create("Top");
    top.transform().SetPosition({0.0f, 2.0f, 7.0f});
    auto& link = Create("Ladder").AddComponent<Engine::OffMeshLink>();
    link.SetStartTransform(&bottom.transform());
    link.SetEndTransform(&top.transform());
    // The area decides who takes the link: the tests use 6 for the teleport, 3 for the climb and 4
    // for a link the climber must leave alone.
    link.SetArea(area);
    link.SetBiDirectional(true);
    link.SetCostOverride(2.0f);
  }

  // A bare agent with the given ability, sent from room A to the loft.
  template <class A>
  std::pair<Engine::GameObject*, A*> Climber(glm::vec3 from = {0.0f, 0.0f, 2.0f}) {
    Engine::Runtime::ConstructionScope scope(runtime);
    Engine::GameObject& go = Create("Climber");
    go.transform().SetPosition(from);
    auto& agent = go.AddComponent<Engine::NavMeshAgent>();
    auto& ability = go.AddComponent<A>();
    ability.SetAgent(&agent);
    // Injecting is left to the caller, because the teleport takes two services and the climb
    // three.
    return {&go, &ability};
  }
};

TEST_F(AbilitiesTest, a_teleport_link_puts_the_enemy_on_the_loft_at_once) {
  Link(6);
  auto [go, teleport] = Climber<Game::IA::TeleportAbility>();
  teleport->Inject(&player, &time);
  Step();
  go->GetComponent<Engine::NavMeshAgent>()->SetDestination({0.0f, 2.0f, 8.0f});
  float highest = 0.0f;
  int framesBetween = 0;
  // The condition doubles as a per-frame probe. Its result is not asserted; the height check below
  // fails if the agent stays on the floor.
  StepUntil([&] {
    const float y = go->transform().Position().y;
    // The band leaves out an agent standing on either floor, at y 0 or 2.
    if (y > 0.3f && y < 1.7f) ++framesBetween;
    highest = std::max(highest, y);
    return glm::distance(go->transform().Position(), glm::vec3(0.0f, 2.0f, 8.0f)) < 0.3f;
  }, 600);
  EXPECT_GT(highest, 1.9f);
  EXPECT_EQ(framesBetween, 0);  // never seen halfway up
}

TEST_F(AbilitiesTest, a_climb_link_is_climbed_at_its_speed_and_a_link_of_another_area_is_crossed_by_neither) {
  Link(3);
  auto [go, climb] = Climber<Game::IA::ClimbAbility>();
  climb->Inject(&player, &time, &restarter);
  Step();
  auto* agent = go->GetComponent<Engine::NavMeshAgent>();
  agent->SetDestination({0.0f, 2.0f, 8.0f});
  ASSERT_TRUE(StepUntil([&] { return climb->Climbing(); }, 600));
  // The link rises 2 m over 3 m, so it is sqrt(13) = 3.61 m long and the whole climb takes about
  // 5.71 s, or 343 frames, well inside the 600 allowed.
  const int begun = static_cast<int>(Engine::Time::FrameCount());
  ASSERT_TRUE(StepUntil([&] { return !climb->Climbing(); }, 600));
  // 0.3 s to the foot of the ladder, then sqrt(13) m at 1.5 s a metre.
  EXPECT_NEAR((Engine::Time::FrameCount() - begun) / 60.0, 0.3 + std::sqrt(13.0) * 1.5, 0.1);
  EXPECT_TRUE(StepUntil([&] { return glm::distance(go->transform().Position(), glm::vec3(0.0f, 2.0f, 8.0f)) < 0.3f; }, 300));
}

TEST_F(AbilitiesTest, a_link_of_another_area_is_left_uncrossed) {
  Link(4);
  auto [go, climb] = Climber<Game::IA::ClimbAbility>();
  climb->Inject(&player, &time, &restarter);
  Step();
  auto* agent = go->GetComponent<Engine::NavMeshAgent>();
  agent->SetDestination({0.0f, 2.0f, 8.0f});
  StepSeconds(8.0);
  EXPECT_FALSE(climb->Climbing());
  // Climbing is also false after a finished climb, so it is the height that shows the link was not
  // crossed.
  EXPECT_LT(go->transform().Position().y, 0.5f);
}

TEST_F(AbilitiesTest, the_end_of_the_game_with_the_player_dead_leaves_the_enemy_on_the_ladder) {
  Link(3);
  auto [go, climb] = Climber<Game::IA::ClimbAbility>();
  climb->Inject(&player, &time, &restarter);
  Step();
  go->GetComponent<Engine::NavMeshAgent>()->SetDestination({0.0f, 2.0f, 8.0f});
  ASSERT_TRUE(StepUntil([&] { return climb->Climbing(); }, 600));
  // After 0.3 s to the foot, 1.7 s at 1.5 s a metre covers about 1.13 m of the 3.61 m, a height
  // near 0.63 m: clear of both floors.
  StepSeconds(2.0);
  ASSERT_TRUE(go->GetComponent<Engine::NavMeshAgent>()->IsOnOffMeshLink());
  player.alive = false;  // no new attempt starts while the player is dead
  restarter.OnEndGame.Raise();
  StepSeconds(0.1);
  EXPECT_FALSE(climb->Climbing());
  const glm::vec3 at = go->transform().Position();
  EXPECT_GT(at.y, 0.3f);
  EXPECT_LT(at.y, 1.7f);
  EXPECT_TRUE(go->GetComponent<Engine::NavMeshAgent>()->IsOnOffMeshLink());
}

// Crouching: a kinematic enemy body standing in two overlapping crouch volumes.
struct CrouchTest : EnemySceneTest {
  Enemy guard;
  Game::IA::CrouchAbility* crouch = nullptr;
  Engine::GameObject* low = nullptr;
  Engine::GameObject* lower = nullptr;

  CrouchTest() {
    // Set before MakeEnemy, which runs it; crouch stays null until then.
    extraParts = [this](Enemy& e) {
      e.go->AddComponent<Engine::CapsuleCollider>();
      e.go->AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
      crouch = &e.go->AddComponent<Game::IA::CrouchAbility>();
    };
    guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
    Start(guard);  // every start stands the enemy up
    // A walking guard would leave the volumes by itself, so it is stopped before they are placed
    // around it.
    guard.walker->StopAbility();
    const glm::vec3 at = guard.go->transform().Position();
    low = &Volume("Low", at + glm::vec3(0.0f, 1.0f, 0.0f));
    // Both are 2 m cubes, shifted by only 0.5 m along z, so the guard stands inside both.
    lower = &Volume("Lower", at + glm::vec3(0.0f, 1.0f, 0.5f));
  }
  Engine::GameObject& Volume(const std::string& name, glm::vec3 at) {
    Engine::GameObject& go = Create(name);
    go.SetTag("Crouch");
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<Engine::BoxCollider>();
    box.SetSize({2.0f, 2.0f, 2.0f});
    box.SetIsTrigger(true);
    return go;
  }
};

TEST_F(CrouchTest, leaving_one_of_two_overlapping_crouch_volumes_keeps_the_enemy_crouching) {
  Step(2);
  EXPECT_TRUE(crouch->Crouching());
  EXPECT_TRUE(guard.anim->GetBool("crouch"));
  // The volumes leave one at a time. An ability that stood up on any exit would fail the next
  // check, while one that tracks the volumes still occupied passes.
  low->transform().SetPosition({20.0f, 1.0f, 20.0f});
  Step(2);
  EXPECT_TRUE(guard.anim->GetBool("crouch"));
  lower->transform().SetPosition({20.0f, 1.0f, -20.0f});
  Step(2);
  EXPECT_FALSE(crouch->Crouching());
  EXPECT_FALSE(guard.anim->GetBool("crouch"));
}

// Wandering: a character with a walker and no controller.
struct WanderTest : EnemySceneTest {
  Enemy villager = MakeEnemy({0.0f, 0.0f, 0.0f}, {}, nullptr, Game::IA::State::Patrol, "Villager");
  Game::IA::RandomWander* wander = nullptr;

  void Wander(glm::vec3 at) {
    // Otherwise the villager's own patrol would compete for the same walker.
    villager.ai->StopAI();
    villager.go->transform().SetPosition(at);
    Engine::Runtime::ConstructionScope scope(runtime);
    wander = &villager.go->AddComponent<Game::IA::RandomWander>();
    wander->Set(villager.anim, villager.walker, villager.paths, 3, 2.0f);
    wander->Inject(&time);
  }
};

TEST_F(WanderTest, a_wanderer_idles_two_to_seven_seconds_between_walks_within_its_radius) {
  Wander({0.0f, 0.0f, 0.0f});
  Step();
  EXPECT_TRUE(wander->Waiting());
  std::vector<double> idles;
  int idleSince = static_cast<int>(Engine::Time::FrameCount());
  bool was = true;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    Step();
    const bool now = wander->Waiting();
    // An idle is recorded when it ends, so one still running at the last frame is left out.
    // Waiting from frame 100 to 280 gives 3.0 s.
    if (was && !now) idles.push_back((Engine::Time::FrameCount() - idleSince) / 60.0);
    if (!was && now) idleSince = static_cast<int>(Engine::Time::FrameCount());
    was = now;
    EXPECT_LE(glm::length(villager.go->transform().Position()), 6.5f);
  }
  // Without enough idles the range checks below would prove little or nothing.
  ASSERT_GE(idles.size(), 3u);
  for (double idle : idles) {
    // The slack on both bounds is about one frame, since idles are measured in whole frames.
    EXPECT_GE(idle, 1.99);
    EXPECT_LE(idle, 7.02);
  }
}

TEST_F(WanderTest, a_wanderer_off_the_mesh_gives_up_choosing_instead_of_hanging) {
  Wander({0.0f, 30.0f, 60.0f});
  StepSeconds(8.0);  // the first idle ends and a destination is chosen in vain, a bounded number of times
  // Getting here is part of the check: an endless search within a frame would keep StepSeconds
  // from returning. The failed choice must also leave the wandering switched on.
  EXPECT_TRUE(wander->Wandering());
}

}  // namespace
}  // namespace Orvalis::Testing
