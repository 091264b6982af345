// The two-room level under tests/fixtures/two_rooms, loaded through the level loader: room A and
// room B on one floor, a wall between them whose gap is the door, a 0.3 m step in room B, a
// carving crate, a one-way vent link. A guard (NavMeshAgent) walks to the goal beyond the step
// while the player (CharacterController) follows waypoints through the door and over the step.
// Two runs of 600 frames must agree to the bit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelLoader.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflection/Reflection.h"

namespace Engine::Testing {

// Sends its agent to the target when it starts.
class NavSceneGoTo final : public Component {
 public:
  static void Reflect(TypeBuilder<NavSceneGoTo>& t) { t.Field("target", &NavSceneGoTo::target); }

 protected:
  void Start() override {
    if (auto* agent = GetComponent<NavMeshAgent>(); agent && target) agent->SetDestination(target->Position());
  }

 private:
  Ref<Transform> target;
};

// Walks its character controller from waypoint to waypoint, one fixed step at a time.
class NavSceneWalker final : public Component {
 public:
  static void Reflect(TypeBuilder<NavSceneWalker>& t) {
    t.Field("speed", &NavSceneWalker::speed).Field("waypoints", &NavSceneWalker::waypoints);
  }
  size_t Reached() const { return next; }

 protected:
  void FixedUpdate() override {
    auto* controller = GetComponent<CharacterController>();
    if (!controller || next >= waypoints.size()) return;
    glm::vec3 to = waypoints[next] - transform().Position();
    to.y = 0.0f;
    if (glm::length(to) < 0.3f) {
      ++next;
      return;
    }
    controller->SimpleMove(glm::normalize(to) * speed);
  }

 private:
  float speed = 2.0f;
  std::vector<glm::vec3> waypoints;
  size_t next = 0;
};

BRASK_REGISTER_COMPONENT(NavSceneGoTo);
BRASK_REGISTER_COMPONENT(NavSceneWalker);

namespace {

struct Trace {
  std::vector<glm::vec3> guard, player;
  std::string log;
  bool baked = false;
  size_t waypointsReached = 0;
  NavMeshPathStatus guardPath = NavMeshPathStatus::PathInvalid;
  float guardLeft = -1.0f;
  bool crateCarved = false;
};

Trace RunLevel() {
  Trace trace;
  LogCapture log;
  {
    Runtime runtime;
    PhysicsWorld physics(runtime);
    NavigationSystem nav(runtime);
    LevelLoader::Open(std::string(BRASK_SOURCE_DIR) + "/tests/fixtures/two_rooms");
    runtime.LoadScene("Main");
    GameObject* guard = nullptr;
    GameObject* player = nullptr;
    for (int frame = 1; frame <= 600; ++frame) {
      runtime.Step();
      if (frame == 1) {
        trace.baked = nav.HasNavMesh();
        for (GameObject* root : runtime.GetSceneByName("Main")->GetRootGameObjects()) {
          if (root->Name() == "Guard") guard = root;
          if (root->Name() == "Player") player = root;
        }
        if (!guard || !player) break;
      }
      if (frame % 60 == 0) {
        trace.guard.push_back(guard->transform().Position());
        trace.player.push_back(player->transform().Position());
      }
    }
    if (guard && player) {
      const auto* agent = guard->GetComponent<NavMeshAgent>();
      trace.guardPath = agent->PathStatus();
      trace.guardLeft = agent->RemainingDistance();
      trace.waypointsReached = player->GetComponent<NavSceneWalker>()->Reached();
    }
    if (auto* crate = FindObjectOfType<NavMeshObstacle>()) trace.crateCarved = crate->IsCarved();
    runtime.Shutdown();
  }
  trace.log = log.Text();
  return trace;
}

TEST(NavSceneTest, a_guard_and_a_player_cross_the_two_rooms_the_same_way_on_every_run) {
  const Trace first = RunLevel();
  ASSERT_TRUE(first.baked) << first.log;
  EXPECT_TRUE(first.log.empty()) << first.log;
  ASSERT_EQ(first.guard.size(), 10u);

  // The guard went through the door, over the step and stopped short of the goal.
  EXPECT_EQ(first.guardPath, NavMeshPathStatus::PathComplete);
  EXPECT_LE(first.guardLeft, 0.3f);
  EXPECT_NEAR(first.guard.back().x, 8.5f, 0.4f);
  EXPECT_NEAR(first.guard.back().z, 1.0f, 0.4f);
  // The player reached every waypoint, the step included.
  EXPECT_EQ(first.waypointsReached, 4u);
  EXPECT_GT(first.player.back().x, 8.0f);
  EXPECT_TRUE(first.crateCarved);

  const Trace second = RunLevel();
  ASSERT_EQ(second.guard.size(), first.guard.size());
  for (size_t i = 0; i < first.guard.size(); ++i) {
    EXPECT_EQ(second.guard[i], first.guard[i]) << "guard at frame " << (i + 1) * 60;
    EXPECT_EQ(second.player[i], first.player[i]) << "player at frame " << (i + 1) * 60;
  }
}

}  // namespace
}  // namespace Engine::Testing
