/*
 * Drives a door through InteractableOpenClose and checks its pose, events, sound, noise and
 * navigation obstacle together. The fixture builds two rooms, bakes a navigation mesh and records
 * the door's four events in one list, so their relative order can be compared. Tests either call
 * Interact, which runs the full interaction, or SetOpen and SetClosed, which impose a state, and
 * then step time until the motion is over. Agents walking between the rooms show whether the leaf
 * really blocks or frees the opening. A separate hatch shows that an interaction also waits for
 * its responses.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshSurface.h"

namespace Orvalis::Testing {

// Declared outside the unnamed namespace so that the names refer to the shared objects defined
// elsewhere. Inside it they would be separate variables with internal linkage.
extern std::vector<std::string> journal;
extern Engine::TaskCompletionSource<> gate;

namespace {

using Game::Audio::NoiseIntensity;
using Game::Interaction::InteractableOpenClose;

// Two rooms joined by a 4 m opening in a wall along x = 0; the door hangs on a hinge at
// (0, 0, -2) and, closed, its 2 m leaf covers the southern half of the opening (z from -2 to 0).
// Opening turns it 90 degrees so that the leaf lies against the south wall in room B.
constexpr const char* kRooms = R"({"objects": [
  {"name": "Navigation", "components": [{"type": "NavMeshSurface", "agentRadius": 0.5, "agentHeight": 2,
     "agentMaxClimb": 0.4, "agentMaxSlope": 45, "cellSize": 0.1, "cellHeight": 0.1, "tileSize": 64,
     "collectObjects": "All"}]},
  {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "BoxCollider", "size": [20, 0.2, 12]},
     {"type": "NavMeshModifier"}]},
  {"name": "NorthWall", "position": [0, 1.5, 4], "components": [{"type": "BoxCollider", "size": [0.4, 3, 4]},
     {"type": "NavMeshModifier", "notWalkable": true}]},
  {"name": "SouthWall", "position": [0, 1.5, -4], "components": [{"type": "BoxCollider", "size": [0.4, 3, 4]},
     {"type": "NavMeshModifier", "notWalkable": true}]},
  {"name": "Door", "position": [0, 0, -2], "components": [
     {"type": "InteractableOpenClose", "rotationOpen": [0, 90, 0], "rotationClosed": [0, 0, 0],
      "positionOpen": [0, 0, -2], "positionClosed": [0, 0, -2], "applyPositionMotion": false,
      "openAudioName": "DoorOpen", "closeAudioName": "DoorClose"},
     {"type": "NavMeshObstacle", "shape": "Box", "center": [0, 1, 1], "size": [0.1, 2, 2],
      "carveOnlyStationary": false}]}
]})";

// Gives each test a closed door in a baked level, with an empty event list and the door's events
// already subscribed.
struct OpenCloseTest : InteractionSceneTest {
  InteractableOpenClose* door = nullptr;
  std::vector<std::string> events;
  std::vector<Engine::Subscription> subscriptions;

  void SetUp() override {
    LoadSceneJson(kRooms);
    // The mesh has to exist before an agent is created or a path is calculated. A failed build
    // ends the setup here and prints the engine log, since later failures would be hard to trace
    // back to it.
    ASSERT_TRUE(On<Engine::NavMeshSurface>("Navigation").BuildNavMesh()) << log.Text();
    Step();
    door = &On<InteractableOpenClose>("Door");
    // The handlers append to one shared list, so a test can check order across different events,
    // for example that "end" comes before "open".
    subscriptions.push_back(door->OnStartInteraction.Add([this] { events.push_back("start"); }));
    subscriptions.push_back(door->OnEndInteraction.Add([this] { events.push_back("end"); }));
    subscriptions.push_back(door->OnOpen.Add([this] { events.push_back("open"); }));
    subscriptions.push_back(door->OnClose.Add([this] { events.push_back("close"); }));
  }
  float Yaw() const { return door->transform().LocalEulerAngles().y; }
  Engine::NavMeshObstacle& Obstacle() { return On<Engine::NavMeshObstacle>("Door"); }

  // Walks an agent toward the other room along z = -1 and answers where it crossed x = 0 (NaN
  // when it never did).
  float CrossingAtTheDoor() {
    Engine::GameObject& go = Create("Walker");
    go.transform().SetPosition({-5.0f, 0.0f, -1.0f});
    auto& agent = go.AddComponent<Engine::NavMeshAgent>();
    agent.SetDestination({5.0f, 0.0f, -1.0f});
    // NaN marks that the line x = 0 has not been reached. The lambda writes only while the value
    // is still NaN, so the first crossing is kept even if the agent later moves back and forth
    // over the line.
    float zAtDoor = NAN;
    StepUntil(
        [&] {
          const glm::vec3 p = go.transform().Position();
          if (std::isnan(zAtDoor) && p.x >= 0.0f) zAtDoor = p.z;
          // Walking stops just short of the target at x = 5, so it does not depend on how exactly
          // the agent arrives. A blocked agent never gets there, and the limit of 1200 ends the
          // wait.
          return p.x > 4.5f;
        },
        1200);
    return zAtDoor;
  }
};

TEST_F(OpenCloseTest, an_interaction_tweens_the_door_open_with_sound_and_noise_then_closes_it) {
  // No step is taken before the first checks, so the state change, start event, sound, noise and
  // disabled obstacle must all happen inside the call itself.
  Engine::Task<bool> request = door->Interact({});
  EXPECT_TRUE(door->IsOpen());
  EXPECT_TRUE(door->Moving());
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  EXPECT_EQ(audio.played, (std::vector<std::string>{"DoorOpen"}));
  ASSERT_EQ(noise.noises.size(), 1u);
  EXPECT_EQ(noise.noises[0].second, NoiseIntensity::Medium);
  EXPECT_FALSE(Obstacle().Component::Enabled());
  // The turn takes half a second. At 0.25 s it is half done, 45 of 90 degrees, and the later 0.3 s
  // brings the total to 0.55 s, just past the end.
  StepSeconds(0.25);
  EXPECT_NEAR(Yaw(), 45.0f, 2.0f);  // sine in-out is half way at half the time
  // The call answers true at once with a finished task, and the count of sounds shows that it
  // started nothing new.
  EXPECT_TRUE(door->Interact({}).Result());  // ignored while moving
  EXPECT_EQ(audio.played.size(), 1u);
  StepSeconds(0.3);
  ASSERT_TRUE(request.IsCompleted());
  EXPECT_TRUE(request.Result());
  EXPECT_NEAR(Yaw(), 90.0f, 0.01f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "open"}));
  EXPECT_TRUE(Obstacle().Component::Enabled());
  // The obstacle is enabled again once the door has stopped, and it carves only in the open state.
  // The closed door below is expected not to carve.
  EXPECT_TRUE(Obstacle().Carving());

  door->Interact({}).Forget();
  StepSeconds(0.6);
  EXPECT_FALSE(door->IsOpen());
  EXPECT_NEAR(door->transform().LocalEulerAngles().y, 0.0f, 0.01f);
  EXPECT_EQ(noise.noises.back().second, NoiseIntensity::Strong);
  EXPECT_EQ(audio.played.back(), "DoorClose");
  EXPECT_FALSE(Obstacle().Carving());
  EXPECT_EQ(events.back(), "close");
}

TEST_F(OpenCloseTest, forced_poses_jump_with_their_event_and_animated_ones_raise_none) {
  // With both arguments false only the state changes: the door counts as open and its obstacle
  // carves, but the leaf stays at 0 degrees and no event is raised.
  door->SetOpen(false, false).Forget();
  EXPECT_TRUE(door->IsOpen());
  EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
  EXPECT_TRUE(Obstacle().Carving());
  EXPECT_TRUE(events.empty());

  // With only the first argument true the door takes its pose at once and raises the event, but
  // makes neither sound nor noise.
  door->SetClosed(true, false).Forget();
  EXPECT_FALSE(door->IsOpen());
  EXPECT_EQ(events, (std::vector<std::string>{"close"}));
  EXPECT_TRUE(audio.played.empty());
  EXPECT_TRUE(noise.noises.empty());

  // With both arguments true the door turns over time and plays its sound. The event list must
  // still hold just the earlier "close", so a caller that needs to know when the motion ends has
  // to wait for the task.
  Engine::Task<> opening = door->SetOpen(true, true);
  StepSeconds(0.6);
  EXPECT_TRUE(opening.IsCompleted());
  EXPECT_NEAR(Yaw(), 90.0f, 0.01f);
  EXPECT_EQ(audio.played, (std::vector<std::string>{"DoorOpen"}));
  EXPECT_EQ(events, (std::vector<std::string>{"close"}));
  door->SetClosed(true, true).Forget();
  StepSeconds(0.6);
  EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
  EXPECT_EQ(events, (std::vector<std::string>{"close"}));
  EXPECT_FALSE(Obstacle().Carving());
  EXPECT_TRUE(Obstacle().Component::Enabled());
}

TEST_F(InteractionSceneTest, a_waiting_response_keeps_the_door_moving_after_its_motion_and_quiet_doors_make_no_noise) {
  // The gate is a global shared between tests, so it is replaced first. One that was already
  // completed would let the response finish without waiting.
  gate = {};
  LoadSceneJson(R"({"objects": [{"name": "Hatch", "components": [
      {"type": "InteractableOpenClose", "rotationOpen": [90, 0, 0], "DoNoise": false, "openAudioName": "Creak"},
      {"type": "JournalResponse", "label": "cutscene", "wait": true}]}]})");
  Step();
  auto& hatch = On<InteractableOpenClose>("Hatch");
  int ended = 0;
  auto end = hatch.OnEndInteraction.Add([&] { ++ended; });
  Engine::Task<bool> request = hatch.Interact({});
  // One second is enough for the motion to finish, so from here only the waiting response can keep
  // the request open.
  StepSeconds(1.0);
  EXPECT_NEAR(hatch.transform().LocalEulerAngles().x, 90.0f, 0.5f);
  EXPECT_TRUE(hatch.Moving());
  EXPECT_FALSE(request.IsCompleted());
  EXPECT_EQ(ended, 0);
  // Completing the gate resumes the interaction within this call, which is why the request, the
  // moving flag and the end event are checked without another step.
  gate.TrySetResult();
  EXPECT_TRUE(request.IsCompleted());
  EXPECT_FALSE(hatch.Moving());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Creak"}));
  EXPECT_TRUE(noise.noises.empty());
}

TEST_F(OpenCloseTest, an_agent_walks_through_the_open_door_and_never_through_the_closed_leaf) {
  // Closed, the obstacle cuts no hole: the path leads to the leaf and the agent is held there.
  const float closedCrossing = CrossingAtTheDoor();
  // The closed leaf covers z from -2 to 0, so an agent may either never cross or cross north of
  // it. The margin of 0.1 allows for an agent passing close to the free edge at z = 0.
  EXPECT_TRUE(std::isnan(closedCrossing) || closedCrossing > -0.1f) << closedCrossing;
  // The next crossing creates another walker, so the first is switched off to keep it from
  // standing in the way.
  Find("Walker").SetActive(false);

  door->Interact({}).Forget();
  // Longer than the half-second turn, which leaves time for the obstacle to be enabled again and
  // cut into the mesh before the path is requested.
  StepSeconds(1.0);
  ASSERT_TRUE(door->IsOpen());
  EXPECT_TRUE(Obstacle().IsCarved());
  Engine::NavMeshPath path;
  Engine::NavMesh::CalculatePath({-5.0f, 0.0f, -1.0f}, {5.0f, 0.0f, -1.0f}, Engine::NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), Engine::NavMeshPathStatus::PathComplete);
  const float openCrossing = CrossingAtTheDoor();
  // The agent starts and ends at z = -1, so a direct walk crosses near -1. A detour through the
  // northern half would cross at z above 0 and fail.
  EXPECT_LT(openCrossing, -0.6f) << "straight through where the leaf stood";
}

}  // namespace
}  // namespace Orvalis::Testing
