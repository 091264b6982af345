// A guard chasing the player who hides in a wardrobe of room A of the test level, with real
// physics and navigation, frame by frame at 1/60 s: the wardrobe lets the guard in, the guard
// opens the wardrobe's door, plays its pull-out at the spot inside and catches the player there.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/animation/EnemyDoAnimationOnTriggerEnter.h"
#include "ai/doors/EnemyInteractableDetectors.h"
#include "ai/doors/EnemyInteractor.h"
#include "ai/doors/InteractablesByEnemy.h"
#include "core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "interaction/InteractionSceneTest.h"
#include "platform/animation/AnimationClip.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "player/TargetBehaviour.h"
#include "responses/hiding/HideOnEnterPlace.h"
#include "responses/hiding/HidingPlaceEnemyInteractionAllower.h"

namespace Orvalis::Testing {
namespace {

using Game::IA::State;
using HidingBody = BasicFakePlayer<Engine::Component>;

// The wardrobe stands against room A's north side, its front at z = 2.9. The door leaf hangs on a
// hinge at its front left corner and spans the front; the pull-out spot is inside, behind it.
constexpr const char* kWardrobe = R"({"objects": [
  {"name": "Wardrobe", "position": [0, 1, 3.5], "components": [
     {"type": "BoxCollider", "size": [1.2, 2, 1.2], "isTrigger": true},
     {"type": "HideOnEnterPlace", "hiddenTransforms": [{"ref": "hidden"}]},
     {"type": "HidingPlaceEnemyInteractionAllower"}],
   "children": [
     {"name": "Hidden", "id": "hidden", "position": [0, 0, 0.3]},
     {"name": "Door", "position": [-0.6, -1, -0.6], "components": [
        {"type": "BoxCollider", "center": [0.6, 1, 0], "size": [1.2, 2, 0.1]},
        {"type": "InteractableByEnemyOpenClose", "rotationOpen": [0, -100, 0], "rotationClosed": [0, 0, 0],
         "positionOpen": [-0.6, -1, -0.6], "positionClosed": [-0.6, -1, -0.6], "applyPositionMotion": false,
         "openAudioName": "WardrobeOpen"}]},
     {"name": "Spot", "id": "spot", "position": [0, -1, 0], "components": [
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [0.8, 2, 0.6], "isTrigger": true},
        {"type": "EnemyDoAnimationOnTriggerEnter", "transformWhereDoAnimation": {"ref": "spot"}, "walkAfterAnimation": false}]}]}]})";

struct PullOutTest : EnemySceneTest {
  CheckableEvents::CheckableEventsProvider events;
  FakeGameInputControllerManager input;
  RecordingNoiseManager noise;
  Recording3DAudio audio;
  Engine::GameObject& body = Create("PlayerBody");
  Engine::CharacterController& capsule = body.AddComponent<Engine::CharacterController>();
  Game::IA::TargetBehaviour& visibility = body.AddComponent<Game::IA::TargetBehaviour>();
  HidingBody& hider = body.AddComponent<HidingBody>();
  Game::Interaction::HideOnEnterPlace* wardrobe = nullptr;
  Game::Interaction::HidingPlaceEnemyInteractionAllower* allower = nullptr;
  Game::IA::InteractableByEnemyOpenClose* door = nullptr;
  Game::IA::EnemyDoAnimationOnTriggerEnter* spot = nullptr;
  Enemy guard;
  int pulledOut = 0;
  Engine::Subscription pulling;

  PullOutTest() {
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(input);
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(audio);
    services.Bind<Game::Audio::INoiseManager>().FromInstance(noise);
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Data::ISettings>().FromInstance(settings);
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    services.Bind<Utils::ITimeAdapter>().FromInstance(static_cast<Utils::ITimeAdapter&>(time));
    services.Bind<Game::Player::IPlayer>().FromInstance(static_cast<Game::Player::IPlayer&>(player));
    settings.SetDifficultyMode(Data::DifficultyMode::Medium);
    // The pull-out: one second at the spot whose animation event catches the player half-way.
    std::string states = EnemyController;
    const std::string shrug = R"({"name": "Shrug", "motion": {"name": "Shrug", "length": 0.25}},)";
    states.replace(states.find(shrug), shrug.size(), shrug + R"(
      {"name": "PullOut", "motion": {"name": "PullOut", "length": 1.0,
        "events": [{"time": 0.5, "functionName": "AnimationOnCatchPlayer"}]}},)");
    controller = std::dynamic_pointer_cast<Engine::AnimatorController>(loader.AssetFromString(states, "PullOut.json"));
    body.transform().SetPosition({0.0f, 1.0f, -4.0f});
    visibility.SetParts(&capsule, &body.transform(), &body.transform());
    hider.target = &visibility;
    player.target = &visibility;

    extraParts = [this](Enemy& e) {
      e.agent->SetUpdateRotation(true);
      e.go->AddComponent<Engine::CapsuleCollider>();
      e.go->AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
      Engine::GameObject& probe = Create(e.go->Name() + "Probe", &e.go->transform());
      probe.transform().SetLocalPosition({0.0f, 1.0f, 0.4f});
      auto& detector = e.go->AddComponent<Game::IA::EnemyInteractableDetector>();
      detector.Inject(&time);
      detector.Set(&probe.transform(), 0xffffffffu);
      e.go->AddComponent<Game::IA::EnemyInteractor>();
    };
    guard = MakeEnemy({0.0f, 0.0f, -3.0f});
    Engine::Scene& level = LoadSceneJson(kWardrobe);
    Engine::GameObject& place = *level.GetRootGameObjects()[0];
    wardrobe = place.GetComponent<Game::Interaction::HideOnEnterPlace>();
    allower = place.GetComponent<Game::Interaction::HidingPlaceEnemyInteractionAllower>();
    allower->SetEnemy(guard.go);
    door = place.GetComponentInChildren<Game::IA::InteractableByEnemyOpenClose>();
    spot = place.GetComponentInChildren<Game::IA::EnemyDoAnimationOnTriggerEnter>();
    spot->Set(&spot->transform(), {Engine::AnimationClip::Make("PullOut", 1.0f)}, false);
    pulling = spot->OnAnimationDone.Add([this] { ++pulledOut; });
  }
};

TEST_F(PullOutTest, a_guard_that_saw_the_player_hide_opens_the_wardrobe_and_pulls_the_player_out) {
  Start(guard);
  Step();
  ASSERT_FALSE(door->Enabled()) << "nobody may open the wardrobe while nobody hides";
  guard.ai->ChangeBehaviour(State::FollowPlayer);  // the guard is chasing when the player slips in
  body.transform().SetPosition({0.0f, 1.0f, 3.8f});
  Step(2);
  ASSERT_TRUE(wardrobe->Hidden());
  EXPECT_FALSE(visibility.IsVisible());
  ASSERT_TRUE(door->Enabled());
  ASSERT_TRUE(spot->gameObject().ActiveSelf());

  // The chase leads the guard to where the player was last seen: into the wardrobe.
  guard.follow->OnTargetNewPositionFound.Raise(spot->transform().Position());
  ASSERT_TRUE(StepUntil([&] { return door->IsOpen(); }, 60 * 8)) << "the guard never opened the wardrobe";
  EXPECT_LT(guard.go->transform().Position().z, 2.9f);  // opened from outside
  EXPECT_TRUE(noise.noises.empty());                     // an enemy opens without noise
  ASSERT_TRUE(StepUntil([&] { return player.catches > 0; }, 60 * 8)) << "the guard never pulled the player out";
  EXPECT_LT(glm::distance(guard.go->transform().Position(), spot->transform().Position()), 0.2f);
  StepSeconds(0.6);
  EXPECT_EQ(pulledOut, 1);
  EXPECT_EQ(player.catches, 1);
}

TEST_F(PullOutTest, a_guard_that_took_up_the_chase_only_after_the_player_hid_finds_the_door_shut_and_pulls_nothing) {
  Start(guard);  // patrolling: it does not see the player go in
  body.transform().SetPosition({0.0f, 1.0f, 3.8f});
  Step(2);
  ASSERT_TRUE(wardrobe->Hidden());
  EXPECT_FALSE(door->Enabled());
  EXPECT_FALSE(spot->gameObject().ActiveSelf());
  guard.ai->ChangeBehaviour(State::FollowPlayer);
  guard.follow->OnTargetNewPositionFound.Raise(spot->transform().Position());
  // It walks up to the wardrobe's front, the door leaf within its probe's reach.
  ASSERT_TRUE(StepUntil([&] { return guard.go->transform().Position().z > 2.5f; }, 60 * 10)) << "the guard never got there";
  StepSeconds(2.0);
  EXPECT_FALSE(door->IsOpen());
  EXPECT_EQ(pulledOut, 0);
  EXPECT_EQ(player.catches, 0);
}

}  // namespace
}  // namespace Orvalis::Testing
