// A patrolling enemy and the door in the corridor between rooms A and B of the test level, with
// real physics and navigation, frame by frame at 1/60 s: it opens the closed door in its way
// silently, walks through and closes it behind it once nobody is left in the doorway.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/doors/DoorTriggers.h"
#include "ai/doors/EnemyInteractableDetectors.h"
#include "ai/doors/EnemyInteractor.h"
#include "ai/doors/InteractablesByEnemy.h"
#include "interaction/kinds/InteractableDoubleDoorBasic.h"
#include "interaction/InteractionSceneTest.h"
#include "platform/di/BindingBuilder.h"
#include "platform/physics/CapsuleCollider.h"

namespace Orvalis::Testing {
namespace {

// The door hangs on a hinge at (7, 0, -1); closed, its leaf spans the corridor (z from -1 to 1);
// open, it lies along the corridor's south side. The trigger covers the doorway 1 m each side.
constexpr const char* kDoor = R"({"objects": [
  {"name": "Door", "id": "door", "position": [7, 0, -1], "components": [
     {"type": "BoxCollider", "center": [0, 1, 1], "size": [0.1, 2, 2]},
     {"type": "InteractableByEnemyOpenClose", "rotationOpen": [0, 90, 0], "rotationClosed": [0, 0, 0],
      "positionOpen": [7, 0, -1], "positionClosed": [7, 0, -1], "applyPositionMotion": false,
      "openAudioName": "DoorOpen", "closeAudioName": "DoorClose"}]},
  {"name": "Doorway", "position": [7, 1, 0], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
     {"type": "EnemyDoorTrigger", "door": {"ref": "door"}}]}
]})";

// The door services, and the guard's door parts: a kinematic capsule, the forward probe 0.4 m
// ahead at 1 m, the door-close detector and the interactor.
struct DoorSceneTest : EnemySceneTest {
  RecordingNoiseManager noise;
  Recording3DAudio audio;
  bool canInteract = true;  // the door probe's authored switch

  DoorSceneTest() {
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(audio);
    services.Bind<Game::Audio::INoiseManager>().FromInstance(noise);
    services.Bind<Utils::ITimeAdapter>().FromInstance(static_cast<Utils::ITimeAdapter&>(time));
    extraParts = [this](Enemy& e) {
      e.agent->SetUpdateRotation(true);
      e.go->AddComponent<Engine::CapsuleCollider>();
      e.go->AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
      Engine::GameObject& eyes = Create(e.go->Name() + "Probe", &e.go->transform());
      eyes.transform().SetLocalPosition({0.0f, 1.0f, 0.4f});
      auto& probe = e.go->AddComponent<Game::IA::EnemyInteractableDetector>();
      probe.Inject(&time);
      probe.Set(&eyes.transform(), 0xffffffffu, canInteract);
      e.go->AddComponent<Game::IA::EnemyInteractableDoorCloseDetector>().Inject(&time);
      e.go->AddComponent<Game::IA::EnemyInteractor>();
    };
  }
  template <class T>
  T* Find(Engine::Scene& level, const std::string& name) {
    for (Engine::GameObject* root : level.GetRootGameObjects())
      if (root->Name() == name) return root->GetComponent<T>();
    return nullptr;
  }
};

struct DoorTest : DoorSceneTest {
  Game::IA::InteractableByEnemyOpenClose* door = nullptr;
  Game::IA::EnemyDoorTrigger* doorway = nullptr;
  std::vector<std::string> doorEvents;
  std::vector<Engine::Subscription> subscriptions;

  DoorTest() {
    Engine::Scene& level = LoadSceneJson(kDoor);
    door = Find<Game::IA::InteractableByEnemyOpenClose>(level, "Door");
    doorway = Find<Game::IA::EnemyDoorTrigger>(level, "Doorway");
    subscriptions.push_back(door->OnOpen.Add([this] { doorEvents.push_back("open"); }));
    subscriptions.push_back(door->OnClose.Add([this] { doorEvents.push_back("close"); }));
  }
};

TEST_F(DoorTest, the_guard_opens_the_closed_door_silently_walks_through_and_closes_it_behind_it) {
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  Start(guard);
  ASSERT_TRUE(StepUntil([&] { return door->IsOpen(); }, 60 * 20)) << "the guard never opened the door";
  EXPECT_LT(guard.go->transform().Position().x, 7.0f);  // opened from room A's side
  EXPECT_TRUE(noise.noises.empty());                     // an enemy opens without noise
  EXPECT_EQ(audio.played, std::vector<std::string>{"DoorOpen"});
  ASSERT_TRUE(StepUntil([&] { return guard.go->transform().Position().x > 9.0f; }, 60 * 10));
  ASSERT_TRUE(StepUntil([&] { return !door->IsOpen(); }, 60 * 3)) << "the door stayed open";
  EXPECT_EQ(doorEvents, (std::vector<std::string>{"open", "close"}));
  EXPECT_TRUE(noise.noises.empty());
  EXPECT_EQ(doorway->Count(), 0);
}

TEST_F(DoorTest, a_doorway_reset_while_an_enemy_stands_in_it_still_lets_the_door_close_behind_it) {
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  Start(guard);
  ASSERT_TRUE(StepUntil([&] { return doorway->IsSomeoneCrossing(); }, 60 * 25));
  doorway->Init();
  EXPECT_FALSE(doorway->IsSomeoneCrossing());
  ASSERT_TRUE(StepUntil([&] { return guard.go->transform().Position().x > 9.0f; }, 60 * 10));
  EXPECT_EQ(doorway->Count(), 0);
  EXPECT_TRUE(StepUntil([&] { return !door->IsOpen(); }, 60 * 3));
}

TEST_F(DoorTest, a_guard_whose_probe_may_not_interact_never_opens_the_door) {
  canInteract = false;
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  Start(guard);
  EXPECT_FALSE(StepUntil([&] { return door->IsOpen(); }, 60 * 25));
  EXPECT_TRUE(doorEvents.empty());
  EXPECT_TRUE(audio.played.empty());
}

TEST_F(DoorTest, the_player_opening_the_same_door_makes_noise) {
  Engine::Task<bool> use = door->Interact(life.Token());
  StepSeconds(0.6);
  ASSERT_TRUE(door->IsOpen());
  ASSERT_EQ(noise.noises.size(), 1u);
  EXPECT_EQ(noise.noises[0].second, Game::Audio::NoiseIntensity::Medium);
}

// A double door across the same corridor: two leaves hinged at its walls, closed they meet in the
// middle, open they lie along its walls on room B's side. Each leaf lets an enemy use the pair;
// the doorway's trigger reports the pair as its door and the south leaf's use as its interactable.
constexpr const char* kDoubleDoor = R"({"objects": [
  {"name": "South", "id": "south", "position": [7, 0, -1], "components": [
     {"type": "BoxCollider", "center": [0, 1, 0.5], "size": [0.1, 2, 1]},
     {"type": "InteractableOpenClose", "rotationOpen": [0, 90, 0], "applyPositionMotion": false,
      "openAudioName": "DoorOpen", "closeAudioName": "DoorClose"},
     {"type": "InteractableByEnemy", "interactable": {"ref": "pair"}}]},
  {"name": "North", "id": "north", "position": [7, 0, 1], "components": [
     {"type": "BoxCollider", "center": [0, 1, -0.5], "size": [0.1, 2, 1]},
     {"type": "InteractableOpenClose", "rotationOpen": [0, -90, 0], "applyPositionMotion": false,
      "openAudioName": "DoorOpen", "closeAudioName": "DoorClose"},
     {"type": "InteractableByEnemy", "interactable": {"ref": "pair"}}]},
  {"name": "Pair", "id": "pair", "components": [
     {"type": "InteractableDoubleDoorBasic", "doors": [{"ref": "south"}, {"ref": "north"}]}]},
  {"name": "Doorway", "position": [7, 1, 0], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
     {"type": "EnemyDoubleDoorTrigger", "doubleDoor": {"ref": "pair"},
      "interactable": {"ref": "south", "component": "InteractableByEnemy"}}]}
]})";

struct DoubleDoorwayTest : DoorSceneTest {
  Engine::Scene& level = LoadSceneJson(kDoubleDoor);
  Game::Interaction::InteractableDoubleDoorBasic* pair = Find<Game::Interaction::InteractableDoubleDoorBasic>(level, "Pair");
  Game::Interaction::InteractableOpenClose* south = Find<Game::Interaction::InteractableOpenClose>(level, "South");
  Game::Interaction::InteractableOpenClose* north = Find<Game::Interaction::InteractableOpenClose>(level, "North");
  Game::IA::EnemyDoubleDoorTrigger* doorway = Find<Game::IA::EnemyDoubleDoorTrigger>(level, "Doorway");
};

TEST_F(DoubleDoorwayTest, the_guard_opens_both_leaves_walks_through_and_closes_both_behind_it) {
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  Start(guard);
  ASSERT_TRUE(StepUntil([&] { return pair->IsOpen(); }, 60 * 20)) << "the guard never opened the pair";
  EXPECT_LT(guard.go->transform().Position().x, 7.0f);
  StepSeconds(0.6);
  EXPECT_TRUE(south->IsOpen() && north->IsOpen());
  ASSERT_TRUE(StepUntil([&] { return guard.go->transform().Position().x > 9.0f; }, 60 * 10));
  ASSERT_TRUE(StepUntil([&] { return !south->IsOpen() && !north->IsOpen(); }, 60 * 3)) << "the pair stayed open";
  EXPECT_EQ(audio.played, (std::vector<std::string>{"DoorOpen", "DoorOpen", "DoorClose", "DoorClose"}));
  EXPECT_EQ(doorway->Count(), 0);
}

struct BidirectionalCase {
  glm::vec3 normal;
  float yaw;
};
class BidirectionalDoorTest : public EnemySceneTest, public testing::WithParamInterface<BidirectionalCase> {};

TEST_P(BidirectionalDoorTest, opens_away_from_the_face_struck) {
  Engine::GameObject& go = Create("Bidirectional");
  auto& door = go.AddComponent<Game::IA::InteractableByEnemyOpenCloseBidirectional>();
  door.SetDoorRotations({{{1.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}}, {{-1.0f, 0.0f, 0.0f}, {0.0f, -90.0f, 0.0f}}});
  door.LastInteractionNormal = GetParam().normal;
  EXPECT_FLOAT_EQ(door.RotationOpen().y, GetParam().yaw);
}

INSTANTIATE_TEST_SUITE_P(Faces, BidirectionalDoorTest,
                         testing::Values(BidirectionalCase{{1.0f, 0.0f, 0.0f}, 90.0f},
                                         BidirectionalCase{{-1.0f, 0.0f, 0.0f}, -90.0f},
                                         BidirectionalCase{{0.0f, 0.0f, 1.0f}, 0.0f}));

}  // namespace
}  // namespace Orvalis::Testing
