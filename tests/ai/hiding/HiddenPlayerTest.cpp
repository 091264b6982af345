// The player hidden in a wardrobe of room A of the test level while a guard with real sight
// patrols past it, with real physics and navigation, frame by frame at 1/60 s.
#include <algorithm>

#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/behaviours/WayPointsPathProvider.h"
#include "core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "platform/physics/CharacterController.h"
#include "player/TargetBehaviour.h"
#include "responses/hiding/HideOnEnterPlace.h"

namespace Orvalis::Testing {
namespace {

using Game::IA::State;
using Game::IA::Transition;
using HidingBody = BasicFakePlayer<Engine::Component>;

// A wardrobe at (1, 1, 0), 0.7 m from the diagonal of room A that the guard walks.
constexpr const char* kWardrobe = R"({"objects": [
  {"name": "Wardrobe", "position": [1, 1, 0], "components": [
     {"type": "BoxCollider", "size": [1.2, 2, 1.2], "isTrigger": true},
     {"type": "HideOnEnterPlace", "hiddenTransforms": [{"ref": "spot"}]}],
   "children": [{"name": "Spot", "id": "spot", "position": [0, 0, 0]}]}]})";

struct HiddenPlayerTest : EnemySceneTest {
  CheckableEvents::CheckableEventsProvider events;
  FakeGameInputControllerManager input;
  EnemyTestAudio audio;
  Engine::GameObject& body = Create("PlayerBody");
  Engine::CharacterController& capsule = body.AddComponent<Engine::CharacterController>();
  Game::IA::TargetBehaviour& visibility = body.AddComponent<Game::IA::TargetBehaviour>();
  HidingBody& hider = body.AddComponent<HidingBody>();
  Game::IA::CycleWayPointsPathProvider& route = Create("Route").AddComponent<Game::IA::CycleWayPointsPathProvider>();
  Game::Interaction::HideOnEnterPlace* wardrobe = nullptr;
  Enemy guard;

  HiddenPlayerTest() {
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(input);
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(audio);
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Data::ISettings>().FromInstance(settings);
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    settings.SetDifficultyMode(Data::DifficultyMode::Medium);
    body.transform().SetPosition({1.0f, 1.0f, 0.0f});  // already standing in the wardrobe
    visibility.SetParts(&capsule, &body.transform(), &body.transform());
    hider.target = &visibility;
    player.target = &visibility;
    Engine::Scene& level = LoadSceneJson(kWardrobe);
    wardrobe = level.GetRootGameObjects()[0]->GetComponent<Game::Interaction::HideOnEnterPlace>();
    route.SetPath({zoneA->Waypoints().at(1), zoneA->Waypoints().at(0)});
    pathPatrol = &route;
    realSight = true;
    guard = MakeEnemy({-3.0f, 0.0f, -3.0f}, {{State::Patrol, Transition::SeePlayer, State::FollowPlayer}});
    guard.patrol->SetIdleTimes(0.5f, 0.5f);
  }

  // Steps `seconds` and answers the guard's closest approach to the player's body on the floor.
  float Patrol(double seconds, bool& leftPatrol) {
    float closest = 1e9f;
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames && !leftPatrol; ++i) {
      Step();
      glm::vec3 d = guard.go->transform().Position() - body.transform().Position();
      d.y = 0.0f;
      closest = std::min(closest, glm::length(d));
      leftPatrol = guard.Current() != State::Patrol;
    }
    return closest;
  }
};

TEST_F(HiddenPlayerTest, a_guard_walking_past_the_hidden_player_keeps_patrolling_and_sees_them_once_they_are_out) {
  Step(2);
  ASSERT_TRUE(wardrobe->Hidden());
  ASSERT_FALSE(visibility.IsVisible());
  Start(guard);
  int seen = 0;
  Engine::Subscription counting = guard.eyes->OnTargetSeen.Add([&] { ++seen; });

  bool leftPatrol = false;
  const float closest = Patrol(20.0, leftPatrol);
  EXPECT_LT(closest, 1.0f) << "the guard never came near the wardrobe";
  EXPECT_FALSE(leftPatrol);
  EXPECT_EQ(seen, 0);

  wardrobe->OpenHidingPlace();  // the player steps out of the wardrobe's door, still in its volume
  EXPECT_TRUE(visibility.IsVisible());
  Patrol(20.0, leftPatrol);
  EXPECT_TRUE(leftPatrol) << "the guard never noticed the player standing in the open";
  EXPECT_GT(seen, 0);
  EXPECT_EQ(guard.Current(), State::FollowPlayer);
}

}  // namespace
}  // namespace Orvalis::Testing
