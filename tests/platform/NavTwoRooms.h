#pragma once
// A level for the navigation tests, built in code: two 10 m rooms joined by a 4 m corridor two
// metres wide (the doorway), a wall standing in room A and an island 6 m beyond room A that
// nothing walkable reaches. Baked for a 0.5 m agent on a 0.1 m grid, so every walkable edge lies
// 0.5 m inside the geometry's:
//
//   room A  x [-5, 5]   z [-5, 5]      walkable x [-4.5, 4.5]
//   corridor x [5, 9]   z [-1, 1]      walkable z [-0.5, 0.5]
//   room B  x [9, 19]   z [-5, 5]      walkable x [9.5, 18.5]
//   island  x [-2, 2]   z [11, 15]
//   wall    x [-1.2, -0.8] z [-4, 0], 2 m tall, in room A
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/render/mesh/MeshFilter.h"
#include "support/SceneTest.h"

namespace Engine::Testing {

class NavTwoRooms : public SceneTest {
 public:
  NavigationSystem nav{runtime};
  NavMeshSurface* surface = nullptr;

  static NavMeshBuildSettings Settings() {
    NavMeshBuildSettings s;
    s.cellSize = 0.1f;
    s.cellHeight = 0.1f;
    return s;
  }

  // A box of walkable (or `area`) geometry.
  NavMeshModifier& Box(const std::string& name, glm::vec3 size, glm::vec3 center, int area = 0) {
    GameObject& go = Create(name);
    go.transform().SetPosition(center);
    go.AddComponent<MeshFilter>().mesh = Mesh::Box(size);
    auto& modifier = go.AddComponent<NavMeshModifier>();
    modifier.SetArea(area);
    return modifier;
  }

  void SetUp() override {
    Box("RoomA", {10.0f, 0.2f, 10.0f}, {0.0f, -0.1f, 0.0f});
    corridor = &Box("Corridor", {4.0f, 0.2f, 2.0f}, {7.0f, -0.1f, 0.0f});
    Box("RoomB", {10.0f, 0.2f, 10.0f}, {14.0f, -0.1f, 0.0f});
    Box("Island", {4.0f, 0.2f, 4.0f}, {0.0f, -0.1f, 13.0f});
    Box("Wall", {0.4f, 2.0f, 4.0f}, {-1.0f, 1.0f, -2.0f});
    surface = &Create("Navigation").AddComponent<NavMeshSurface>();
    surface->SetBuildSettings(Settings());
  }

  void Bake() { ASSERT_TRUE(surface->BuildNavMesh()) << log.Text(); }

  NavMeshAgent& Agent(glm::vec3 at, const std::string& name = "Agent") {
    GameObject& go = Create(name);
    go.transform().SetPosition(at);
    return go.AddComponent<NavMeshAgent>();
  }

  // Steps until the agent has halted at the end of its path; answers whether it did.
  bool WalkUntilArrived(NavMeshAgent& agent, int maxFrames = 1200) {
    return StepUntil(
        [&] {
          return !agent.PathPending() && agent.HasPath() && agent.RemainingDistance() <= agent.StoppingDistance() &&
                 glm::length(agent.Velocity()) < 1e-3f;
        },
        maxFrames);
  }

  NavMeshModifier* corridor = nullptr;
};

}  // namespace Engine::Testing
