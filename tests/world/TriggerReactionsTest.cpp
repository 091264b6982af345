// Reactions of trigger volumes to what enters them, with real physics: the player's capsule, an
// enemy, a tagged collider and a named item are moved into one trigger box and out again.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "flow/FlowDoubles.h"
#include "ai/IAI.h"
#include "interaction/Interactable.h"
#include "interaction/items/Grabbable.h"
#include "world/PuzzleDoubles.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/CharacterController.h"
#include "player/movement/IPlayerMovement.h"
#include "player/movement/ExternalMovesReceiver.h"
#include "world/environment/TriggerReactions.h"

namespace Orvalis::Testing {
namespace {

// Counts as an enemy to the reactions: an IAI on the entering object.
class FakeEnemy final : public Engine::Component, public Game::IA::IAI {
 public:
  glm::vec3 Position() const override { return transform().Position(); }
  bool SeePlayer() const override { return false; }
  Game::IA::IEnemyBehaviour* EnemyBehaviour() const override { return nullptr; }
  Engine::Task<> StartAI(Engine::CancellationToken) override { return {}; }
  Engine::Task<> StartAI(Game::IA::IEnemyStatePosition&, Engine::CancellationToken) override { return {}; }
  void StopAI() override {}
  void GoBlind() override {}
  void SetZone(Game::IA::ILocationTrigger*) override {}
};

// Fixture for reactions mounted on one trigger box. Load() takes the reactions as JSON and builds
// the level around them, Visit() and MoveTo() carry a visitor in and out, and a test then reads
// the event states, the counters from Count() or the doubles' records. The constructor binds the
// services, so they are in place before a scene loads.
struct TriggerReactionsTest : Engine::Testing::PhysicsScene {
  CheckableEvents::CheckableEventsProvider events;
  std::shared_ptr<FakeCanvasRoot> canvas = std::make_shared<FakeCanvasRoot>();
  std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
  std::shared_ptr<Utils::MainCancellationTokenProvider> tokens = std::make_shared<Utils::MainCancellationTokenProvider>();
  std::shared_ptr<FakeGameInputControllerManager> input = std::make_shared<FakeGameInputControllerManager>();
  std::shared_ptr<FakePlayer> playerService = std::make_shared<FakePlayer>();
  Calls freed;
  Engine::GameObject* cart = nullptr;
  Engine::Subscriptions subscriptions;
  Engine::GameObject* player = nullptr;
  Engine::GameObject* enemy = nullptr;
  Engine::GameObject* crate = nullptr;
  Engine::GameObject* fuse = nullptr;
  Engine::GameObject* fuseCopy = nullptr;
  std::vector<Engine::GameObject*> lamps;

  TriggerReactionsTest() {
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Views::ICanvasRoot>().FromInstance(std::shared_ptr<Views::ICanvasRoot>(canvas));
    services.Bind<Game::ILocalizationService>().FromInstance(std::shared_ptr<Game::ILocalizationService>(localization));
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(
        std::shared_ptr<Utils::ICancellationTokenProvider>(tokens));
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(
        std::shared_ptr<Game::Input::IGameInputControllerManager>(input));
    services.Bind<Game::Player::IPlayer>().FromInstance(std::shared_ptr<Game::Player::IPlayer>(playerService));
  }

  // A 2 m trigger box holding `reactions`, with the visitors kept 10 m or more away from it.
  void Load(const std::string& reactions) {
    // Has no closing bracket, so an object can add components before it ends the list: Guard
    // closes it at once, Fuse first appends a Grabbable and Cart a RecordingTransport.
    const std::string item = R"("components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.3]},
                                               {"type": "Rigidbody", "isKinematic": true})";
    Engine::Scene& level = LoadSceneJson(R"({"objects": [
      {"name": "Zone", "position": [0, 1, 0], "components": [
         {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, )" + reactions + R"(]},
      {"name": "Player", "position": [10, 1, 0], "components": [{"type": "CharacterController"}]},
      {"name": "Guard", "position": [-10, 1, 0], )" + item + R"(]},
      {"name": "Crate", "tag": "Crate", "position": [0, 1, 10], )" + item + R"(]},
      {"name": "Fuse", "id": "fuse", "position": [0, 1, -10], )" + item + R"(, {"type": "Grabbable", "id": "fuseItem"}]},
      {"name": "Fuse", "position": [0, 1, -20], )" + item + R"(]},
      {"name": "LampA", "id": "lampA", "active": false},
      {"name": "LampB", "id": "lampB", "active": false},
      {"name": "Cart", "position": [0, 1, 20], )" + item + R"(, {"type": "RecordingTransport"}]},
      {"name": "Dock", "id": "dock"}]})");
    // The roots are read by their place in the JSON, Zone being 0 and Cart 8, and two of them
    // share the name Fuse. An object inserted before Cart would shift the indices below.
    const auto roots = level.GetRootGameObjects();
    player = roots[1];
    enemy = roots[2];
    crate = roots[3];
    fuse = roots[4];
    fuseCopy = roots[5];
    lamps = {roots[6], roots[7]};
    cart = roots[8];
    cart->GetComponent<RecordingTransport>()->calls = &freed;
    player->AddComponent<PlayerBody>();
    // Without this component the Guard is just another box to the reactions.
    enemy->AddComponent<FakeEnemy>();
    Tick();
  }
  // Into the zone and out again, two frames to notice each.
  void Visit(Engine::GameObject& visitor) {
    const glm::vec3 from = visitor.transform().Position();
    MoveTo(visitor, {0.0f, 1.0f, 0.0f});
    MoveTo(visitor, from);
  }
  // Sets the position directly, so nothing between the two places is touched and the visitor gains
  // no walking motion, which the push-back tests rely on.
  void MoveTo(Engine::GameObject& visitor, glm::vec3 to) {
    visitor.transform().SetPosition(to);
    Tick(2);
  }
  bool Achieved(const std::string& name) { return events.GetCheckableEvent(name)->Achieved(); }
  // Counts achievements, or fails when `fails` is true, from this call on, so it has to come
  // before the visits it measures. Handler and caller share the counter, so it stays valid
  // whichever is gone first.
  std::shared_ptr<int> Count(const std::string& name, bool fails = false) {
    auto counter = std::make_shared<int>(0);
    auto event = events.GetCheckableEvent(name);
    subscriptions += (fails ? event->OnFail : event->OnAchieve).Add([counter] { ++*counter; });
    return counter;
  }
};

TEST_F(TriggerReactionsTest, the_player_achieves_once_by_default_and_each_time_without_once) {
  // Both reactions sit in the same box and see the same visits, so achieveEventJustOnce is what
  // separates the counts 1 and 2.
  Load(R"({"type": "AchieveCheckableEventOnPlayerTriggerEnter", "eventToAchieveOnCheatName": "Exit"},
          {"type": "AchieveCheckableEventOnPlayerTriggerEnter", "eventToAchieveOnCheatName": "Steps",
           "achieveEventJustOnce": false})");
  auto exits = Count("Exit");
  auto steps = Count("Steps");
  Visit(*enemy);
  Visit(*crate);
  EXPECT_FALSE(Achieved("Exit")) << "only the player counts";
  Visit(*player);
  Visit(*player);
  EXPECT_EQ(*exits, 1);
  EXPECT_EQ(*steps, 2);
}

TEST_F(TriggerReactionsTest, an_enemy_fails_only_an_achieved_event_and_a_tag_achieves_its_own) {
  Load(R"({"type": "FailCheckableEventOnEnemyTriggerEnter", "eventToFailName": "Hidden"},
          {"type": "AchieveCheckableEventOnTagTriggerEnter", "tagToCheck": "Crate", "eventToAchieveName": "Pushed"})");
  auto fails = Count("Hidden", true);
  Visit(*enemy);
  EXPECT_EQ(*fails, 0) << "an event not achieved is left alone";
  events.GetCheckableEvent("Hidden")->Achieve();
  Visit(*enemy);
  EXPECT_EQ(*fails, 1);
  // The player carries no Crate tag, so its entry must leave Pushed alone.
  Visit(*player);
  EXPECT_FALSE(Achieved("Pushed"));
  Visit(*crate);
  EXPECT_TRUE(Achieved("Pushed"));
}

TEST_F(TriggerReactionsTest, the_item_achieves_on_entry_and_fails_on_leaving_and_a_namesake_counts_too) {
  Load(R"({"type": "AchieveCheckableEventOnGrabbableTriggerEnter", "grabbable": {"ref": "fuseItem"},
           "checkableEventName": "FuseInPlace"})");
  // MoveTo() rather than Visit(), because the state has to be read while the fuse is still inside;
  // a whole visit would end in the failed state.
  MoveTo(*fuse, {0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(Achieved("FuseInPlace"));
  MoveTo(*fuse, {0.0f, 1.0f, -10.0f});
  EXPECT_FALSE(Achieved("FuseInPlace"));
  Visit(*crate);
  EXPECT_FALSE(Achieved("FuseInPlace"));
  // The second Fuse has no Grabbable and is not the referenced item, so the shared name is what
  // links it.
  MoveTo(*fuseCopy, {0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(Achieved("FuseInPlace")) << "any object of the item's name";
}

TEST_F(TriggerReactionsTest, an_object_is_switched_on_and_toggles_only_with_unactive_if_active) {
  Load(R"({"type": "ActiveObjectOnPlayerTriggerEnter", "objectToActive": {"ref": "lampA"}},
          {"type": "ActiveObjectOnPlayerTriggerEnter", "objectToActive": {"ref": "lampB"}, "unactiveIfActive": true})");
  Engine::GameObject& lampA = *lamps[0];
  Engine::GameObject& lampB = *lamps[1];
  Visit(*player);
  EXPECT_TRUE(lampA.ActiveSelf());
  EXPECT_TRUE(lampB.ActiveSelf());
  // The lamps start off. Over the three visits lampB goes on, off, on, while lampA, without the
  // flag, stays on after the first.
  Visit(*player);
  EXPECT_TRUE(lampA.ActiveSelf());
  EXPECT_FALSE(lampB.ActiveSelf());
  Visit(*player);
  EXPECT_TRUE(lampB.ActiveSelf());
}

TEST_F(TriggerReactionsTest, an_empty_transport_is_freed_but_only_one_carrying_the_player_achieves_and_skips) {
  // The transport is freed last: freeing it ends its carrying.
  Load(R"({"type": "AchieveCheckableEventOnTransportTriggerEnter", "eventToAchieve": "Arrived", "previousEvent": "Boarded"},
          {"type": "ForceSkipViewOnTransportTriggerEnter"},
          {"type": "FreePlayerFromTransportOnTriggerEnter", "transformWhereLeavePlayer": {"ref": "dock"}})");
  Engine::GameObject& skipObject = Create("Skip");
  auto& skip = skipObject.AddComponent<SkipEventViewBody>();
  input->overlays.push_back(&skip);
  int skips = 0;
  subscriptions += skip.OnSkip.Add([&skips] { ++skips; });
  auto arrivals = Count("Arrived");
  auto& transport = *cart->GetComponent<RecordingTransport>();
  // The cart does not carry the player yet: it is freed, while the event and the skip stay
  // untouched.
  Visit(*cart);
  EXPECT_EQ(freed, (Calls{"Free Cart at Dock"}));
  EXPECT_EQ(*arrivals, 0);
  EXPECT_EQ(skips, 0);
  transport.transporting = true;
  Visit(*cart);
  EXPECT_EQ(*arrivals, 0) << "the previous event is not achieved";
  EXPECT_EQ(skips, 1);
  events.GetCheckableEvent("Boarded")->Achieve();
  // Set again because the visit before ended with the transport being freed.
  transport.transporting = true;
  Visit(*cart);
  EXPECT_EQ(*arrivals, 1);
  EXPECT_EQ(freed.size(), 3u);
}

TEST_F(TriggerReactionsTest, the_players_first_entry_gives_the_interactable_its_new_conditions_once) {
  // A chain of references on one object: the trigger names the changer, which puts gateCondition
  // on lockItem. The Interactable starts with no conditions, so a size of 1 means the change has
  // run.
  Load(R"({"type": "ChangeInteractableConditionsOnPlayerTriggerEnter", "interactable": {"ref": "changer"}, "meetOnce": true})"
       R"(, {"type": "SetNewConditionsToInteractable", "id": "changer", "interactable": {"ref": "lockItem"},
             "newConditions": [{"ref": "gateCondition"}]},
       {"type": "Interactable", "id": "lockItem"},
       {"type": "ConditionToInteract", "id": "gateCondition", "mandatoryPreviousEventName": "Key"})");
  auto* lock = Engine::FindObjectOfType<Game::Interaction::Interactable>();
  ASSERT_NE(lock, nullptr);
  Visit(*enemy);
  EXPECT_TRUE(lock->ConditionsToInteract().empty());
  Visit(*player);
  EXPECT_EQ(lock->ConditionsToInteract().size(), 1u);
  // Emptied by hand: had the list kept its one condition, a second change would leave the same
  // size and go unseen.
  lock->SetNewConditions({});
  Visit(*player);
  EXPECT_TRUE(lock->ConditionsToInteract().empty()) << "changed once only";
}

// The player's legs: only the capsule controller is real.
class Legs final : public Game::Player::IPlayerMovement {
 public:
  // Null until PushBackTest::Load() has a player to take it from.
  Engine::CharacterController* controller = nullptr;
  void Move(Utils::BidimensionalInput) override {}
  void StopMovement() override {}
  bool CanMove() const override { return true; }
  void SetCanMove(bool) override {}
  float Speed() const override { return 1.0f; }
  void SetSpeed(float) override {}
  void SetSpeedModifier(float) override {}
  Engine::CharacterController* CharacterController() const override { return controller; }
  Game::IA::IZoneDetector* ZoneDetector() const override { return nullptr; }
  void SetCharacterControllerPositionAndRotation(glm::vec3, glm::vec3) override {}
  void SetCharaterHeightAndStepOffset(float, float) override {}
};

// Gives the player legs, so that the push can follow the capsule's motion. PlayerBody records the
// glide targets in `glides`, and the tests compare those with the player's position.
struct PushBackTest : TriggerReactionsTest {
  Legs legs;
  PlayerBody* body = nullptr;
  // Hides the base Load(), hence the qualified call. `receiver` decides whether the player gets
  // the ExternalMovesReceiver; without it no glide is expected.
  void Load(bool receiver) {
    TriggerReactionsTest::Load(R"({"type": "MovePlayerOnTriggerEnter", "distance": 0.3})");
    // The base level leaves the player untagged, and this reaction goes by the tag.
    player->SetTag("Player");
    legs.controller = player->GetComponent<Engine::CharacterController>();
    playerService->movement = &legs;
    body = player->GetComponent<PlayerBody>();
    body->movement = &legs;
    if (receiver) player->AddComponent<Game::Player::ExternalMovesReceiver>();
    Tick();
  }
  // Walks the capsule 0.1 m a frame along -x until the zone has noticed it.
  void WalkIn() {
    // From x = 10 at 0.1 m a frame, x = 0.5 takes about 95 frames, so 120 is a bound with some to
    // spare. x = 0.5 lies inside the box, whose face is at x = 1. Stopping at the first glide
    // keeps the player at the place the push was computed from.
    for (int frame = 0; frame < 120 && player->transform().Position().x > 0.5f && body->glides.empty(); ++frame) {
      legs.controller->Move({-0.1f, 0.0f, 0.0f});
      Tick();
    }
  }
};

TEST_F(PushBackTest, a_walking_player_is_pushed_back_against_the_way_it_came) {
  Load(true);
  WalkIn();
  ASSERT_EQ(body->glides.size(), 1u);
  const glm::vec3 at = player->transform().Position();
  EXPECT_LT(at.x, 10.0f);
  // The player came along -x, so the push goes along +x by the zone's distance: from x = 1.3, say,
  // the target is 1.6.
  EXPECT_NEAR(glm::distance(body->glides[0], at + glm::vec3(0.3f, 0.0f, 0.0f)), 0.0f, 1e-4f);
  EXPECT_TRUE(body->CanMove()) << "movement comes back once the glide is over";
}

TEST_F(PushBackTest, a_standing_player_is_not_moved_and_only_the_players_tag_counts) {
  Load(true);
  MoveTo(*player, {0.0f, 1.0f, 0.0f});
  // Entering still asks for a glide, but with no motion to reverse, its target is the player's own
  // place.
  ASSERT_EQ(body->glides.size(), 1u);
  EXPECT_NEAR(glm::distance(body->glides[0], player->transform().Position()), 0.0f, 1e-4f);
  // Taken out first, so that the move after the tag change is a new entry and the unchanged count
  // can be put down to the tag.
  MoveTo(*player, {10.0f, 1.0f, 0.0f});
  player->SetTag("Untagged");
  MoveTo(*player, {0.0f, 1.0f, 0.0f});
  EXPECT_EQ(body->glides.size(), 1u) << "only the player's tag counts";
}

TEST_F(PushBackTest, a_player_without_the_receiver_is_left_alone) {
  Load(false);
  // With no glide to stop it the walk goes on to x = 0.5, inside the box, so the empty list does
  // not come from a zone that was not reached.
  WalkIn();
  EXPECT_TRUE(body->glides.empty());
}

}  // namespace
}  // namespace Orvalis::Testing
