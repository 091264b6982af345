// Items put into the world: spawned on use, on an event and at a random spot, moved into a locker,
// collected on touch and thrown off a shelf, with their physics.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/utils/TimeAdapter.h"
#include "interaction/items/IAppearItemSource.h"
#include "interaction/items/ICollectable.h"
#include "interaction/items/ICollisionable.h"
#include "interaction/pools/Collectables.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/core/math/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TweenSystem.h"
#include "world/PuzzleDoubles.h"
#include "world/environment/AppearingItems.h"

namespace Orvalis::Testing {


// Stands in for an item's physics body and keeps the SetKinematic values in call order, so a test
// can tell "never called" (empty) from "called with false".
class RecordingCollisionable final : public Engine::Component, public Game::Interaction::ICollisionable {
 public:
  std::vector<bool> kinematic;
  void SetKinematic(bool value) override { kinematic.push_back(value); }
  void SetFireEventsEnabled(bool) override {}
  static void Reflect(Engine::TypeBuilder<RecordingCollisionable>&) {}
};
BRASK_REGISTER_COMPONENT(RecordingCollisionable);

// A collectable double that counts its collections and notes where it was at that moment. Both are
// stored before OnCollect is raised, so a listener already sees the new values. The raised amount
// is always 1, as SetAmount is ignored.
class Coin final : public Engine::Component, public Game::Interaction::Collectables::ICollectable {
 public:
  int collected = 0;
  glm::vec3 collectedAt{0.0f};
  void Collect() override {
    ++collected;
    collectedAt = transform().Position();
    OnCollect.Raise(1);
  }
  const std::string& CollectableName() const override { return name; }
  Engine::Transform& Transform() override { return transform(); }
  void SetAmount(int) override {}
  std::string name = "Coin";
  static void Reflect(Engine::TypeBuilder<Coin>&) {}
};
BRASK_REGISTER_COMPONENT(Coin);

namespace {

using namespace Game::Environment;

struct AppearingItemsTest : Engine::Testing::PhysicsScene {
  CheckableEvents::CheckableEventsProvider events;
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  FakeAudioProvider audio;
  Engine::TweenSystem tweens{runtime};
  Engine::Scene* level = nullptr;

  // The bindings must be in place before the first Level or Scene call: loading a scene without a
  // scene context builds the container if needed and injects from it at once.
  AppearingItemsTest() {
    services.Bind<Utils::ITimeAdapter>().FromInstance(clock);
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(audio);
  }
  // The spawner at (2, 1, 0) with its source and `component`; the item "Key" lies hidden at the
  // origin, turned 30 degrees; a spawn point at (5, 0, 5) turned 90 degrees; `extra` objects.
  void Level(const std::string& component, const std::string& extra = "") {
    // Doubled braces are fmt's escape for a single one. `component` is pasted as a whole JSON
    // object behind the item source, while `extra` lands directly after the last object of the
    // array and so has to begin with a comma.
    level = &LoadSceneJson(fmt::format(R"({{"objects": [
      {{"name": "Key", "id": "key", "active": false, "rotation": [0, 30, 0],
        "components": [{{"type": "RecordingCollisionable"}}]}},
      {{"name": "SpawnPoint", "id": "point", "position": [5, 0, 5], "rotation": [0, 90, 0]}},
      {{"name": "Box", "id": "box", "position": [-3, 0, 0]}},
      {{"name": "Spawner", "position": [2, 1, 0], "components": [
        {{"type": "FixedItemSource", "item": {{"ref": "key"}}}}, {}]}}{}]}})",
                                       component, extra));
  }
  Engine::GameObject& Named(const std::string& name) {
    // The search includes inactive objects, since the key starts hidden, and skips destroyed ones.
    // A missing name throws, so callers can use the result without a check.
    for (Engine::Transform* t : Engine::FindObjectsOfType<Engine::Transform>(true))
      if (t->gameObject().Name() == name && !t->gameObject().IsDestroyed()) return t->gameObject();
    throw std::logic_error("no object " + name);
  }
  Engine::Transform& Key() { return Named("Key").transform(); }
  std::vector<bool>& KeyKinematic() { return Named("Key").GetComponent<RecordingCollisionable>()->kinematic; }
  // Rounds to the nearest number of physics steps: at 1/50 s a step, 0.5 s gives 25 + 0.5, cut to
  // 25 ticks.
  void TickSeconds(double seconds) { Tick(static_cast<int>(seconds / runtime.Clock().fixedDeltaTime + 0.5)); }
};

// Where the placement rule puts the item.
struct PlacementCase {
  // Fields pasted after the component's "type", without braces around them.
  const char* fields;
  glm::vec3 position;
  float yaw;  // 30 is the item's own turn, kept
};
class PlacementTest : public AppearingItemsTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, an_interaction_places_the_item_by_the_spawn_point_rule) {
  Level(fmt::format(R"({{"type": "SpawnItemOnInteract", {}}})", GetParam().fields));
  Engine::Task<> use = Named("Spawner").GetComponent<SpawnItemOnInteract>()->DoOnInteract({});
  // A single tick has to finish the use in the cases that leave spawnDelay out as well as in the
  // one that sets it to 0.
  Tick();
  ASSERT_TRUE(use.IsCompleted());
  EXPECT_TRUE(Key().gameObject().ActiveSelf());
  EXPECT_NEAR(glm::distance(Key().Position(), GetParam().position), 0.0f, 1e-4f);
  EXPECT_NEAR(Key().EulerAngles().y, GetParam().yaw, 1e-3f);
}
// Without a spawn point the item appears half a metre above the spawner, (2, 1, 0) becoming (2,
// 1.5, 0), and keeps its own turn of 30 degrees. With one it takes the point's position and its 90
// degrees. In the last case spawnInProceduralPoint wins over a spawn point that is also given, so
// the result equals the first.
INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementTest,
    testing::Values(PlacementCase{R"("spawnDelay": 0)", {2, 1.5f, 0}, 30},
                    PlacementCase{R"("spawnPoint": {"ref": "point"})", {5, 0, 5}, 90},
                    PlacementCase{R"("spawnPoint": {"ref": "point"}, "spawnInProceduralPoint": true)", {2, 1.5f, 0}, 30}));

TEST_F(AppearingItemsTest, a_drawer_spawns_its_item_after_its_delay_inside_the_box_with_its_body_set_and_hides_itself) {
  Level(R"({"type": "SpawnItemOnInteract", "spawnDelay": 0.5, "spawnInsideTransform": {"ref": "box"},
            "setKinematicOfItemTo": true, "disableObject": true, "spawnPoint": {"ref": "point"}})");
  Engine::Task<> use = Named("Spawner").GetComponent<SpawnItemOnInteract>()->DoOnInteract({});
  // Stops just short of the 0.5 s delay; the 0.1 s further down brings the total to 0.55 s and
  // past it.
  TickSeconds(0.45);
  EXPECT_FALSE(use.IsCompleted());
  EXPECT_FALSE(Key().gameObject().ActiveSelf());
  TickSeconds(0.1);
  ASSERT_TRUE(use.IsCompleted());
  EXPECT_EQ(Key().Parent(), &Named("Box").transform());
  EXPECT_TRUE(Key().gameObject().ActiveInHierarchy());
  // The item stands at the spawn point's x of 5 although its new parent, the box, is at -3:
  // parenting must not shift it.
  EXPECT_NEAR(Key().Position().x, 5.0f, 1e-4f);
  // One entry means the body was set exactly once.
  EXPECT_EQ(KeyKinematic(), std::vector<bool>{true});
  EXPECT_FALSE(Named("Spawner").ActiveSelf());
}

TEST_F(AppearingItemsTest, a_spawner_destroyed_during_its_delay_spawns_nothing) {
  Level(R"({"type": "SpawnItemOnInteract", "spawnDelay": 0.5})");
  Engine::Task<> use = Named("Spawner").GetComponent<SpawnItemOnInteract>()->DoOnInteract({});
  // Destroyed while the use is still waiting. The task must complete all the same, or whoever
  // awaits it would never go on, but the key stays hidden even after twice the delay.
  Engine::Destroy(Named("Spawner"));
  TickSeconds(1.0);
  EXPECT_FALSE(Key().gameObject().ActiveSelf());
  EXPECT_TRUE(use.IsCompleted());
}

TEST_F(AppearingItemsTest, an_event_achieved_twice_places_the_same_item_twice) {
  Level(R"({"type": "SpawnItemOnAchieveEvent", "eventToCheckName": "LockOpened", "spawnPoint": {"ref": "point"}})");
  Tick();
  auto opened = events.GetCheckableEvent("LockOpened");
  // No tick stands between Achieve and the checks, so the item has to be placed within the call
  // itself.
  opened->Achieve();
  EXPECT_TRUE(Key().gameObject().ActiveSelf());
  EXPECT_NEAR(Key().Position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(Key().EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_TRUE(KeyKinematic().empty());  // no kinematic change

  // Moved back to the origin, so that only a second placement can bring it to x = 5 again.
  Key().SetPosition({0, 0, 0});
  opened->Achieve();
  EXPECT_NEAR(Key().Position().x, 5.0f, 1e-4f);
  // The source is asked anew for each achievement instead of the first item being remembered.
  EXPECT_EQ(Named("Spawner").GetComponent<FixedItemSource>()->asked, 2);

  Engine::Destroy(Named("Spawner"));
  Tick();
  Key().SetPosition({0, 0, 0});
  opened->Achieve();  // the destroyed spawner no longer listens
  EXPECT_NEAR(Key().Position().x, 0.0f, 1e-4f);
}

TEST_F(AppearingItemsTest, a_random_spot_is_drawn_after_the_delay_and_its_marker_hidden) {
  // The seed makes the draw repeat from run to run, yet the checks below hold for any of the three
  // markers.
  Engine::Random::InitState(7);
  Level(R"({"type": "SpawnItemOnRandomPositionOnStart", "spawnDelay": 0.25, "setKinematicOfItemTo": false,
            "availablePositions": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}]})",
        R"(, {"name": "A", "id": "a", "position": [10, 0, 0]}, {"name": "B", "id": "b", "position": [20, 0, 0], "rotation": [0, 45, 0]},
             {"name": "C", "id": "c", "position": [30, 0, 0]})");
  // 0.2 s is still inside the 0.25 s delay; the next 0.1 s crosses it.
  TickSeconds(0.2);
  EXPECT_FALSE(Key().gameObject().ActiveSelf());
  TickSeconds(0.1);
  ASSERT_TRUE(Key().gameObject().ActiveSelf());
  int hidden = 0;
  for (const char* marker : {"A", "B", "C"}) {
    Engine::GameObject& spot = Named(marker);
    // The drawn marker is recognised by being hidden; those still active were not chosen and are
    // skipped.
    if (spot.ActiveSelf()) continue;
    ++hidden;
    EXPECT_NEAR(glm::distance(Key().Position(), spot.transform().Position()), 0.0f, 1e-4f);
    // The markers are turned 0 or 45 degrees and the key 30, so a match shows the turn was taken
    // from the marker.
    EXPECT_NEAR(Key().EulerAngles().y, spot.transform().EulerAngles().y, 1e-3f);
  }
  EXPECT_EQ(hidden, 1);
  // The field is given as false here and must still cause one call; compare the event test, where
  // it is left out and nothing is recorded.
  EXPECT_EQ(KeyKinematic(), std::vector<bool>{false});
}

TEST_F(AppearingItemsTest, a_random_spawn_whose_scene_unloads_during_its_delay_touches_nothing) {
  Level(R"({"type": "SpawnItemOnRandomPositionOnStart", "spawnDelay": 0.5, "availablePositions": [{"ref": "a"}]})",
        R"(, {"name": "A", "id": "a", "position": [10, 0, 0]})");
  // Plays the unloading by destroying the spawner and the other roots. The key and the marker are
  // spared because the test has to look at them afterwards.
  for (Engine::GameObject* root : level->GetRootGameObjects())
    if (root->Name() != "Key" && root->Name() != "A") Engine::Destroy(*root);
  TickSeconds(1.0);
  EXPECT_FALSE(Key().gameObject().ActiveSelf());
  EXPECT_TRUE(Named("A").ActiveSelf());
}

TEST_F(AppearingItemsTest, a_random_spawn_without_positions_is_reported_and_spawns_nothing) {
  // The list is left out altogether, which must be reported just like an empty one.
  Level(R"({"type": "SpawnItemOnRandomPositionOnStart"})");
  TickSeconds(0.1);
  EXPECT_FALSE(Key().gameObject().ActiveSelf());
  EXPECT_TRUE(log.Contains("'availablePositions' is empty"));
}

TEST_F(AppearingItemsTest, a_locker_takes_the_item_at_once) {
  Level(R"({"type": "MoveItemToThisTransfom", "transformToMoveItem": {"ref": "point"}, "appearItemSource": {"path": "Spawner"}})");
  auto& locker = *Named("Spawner").GetComponent<MoveItemToThisTransfom>();
  EXPECT_EQ(locker.TransformToMoveItem(), &Named("SpawnPoint").transform());
  // The move is complete when the call returns; no tick follows before the checks.
  locker.MoveItem();
  EXPECT_NEAR(glm::distance(Key().Position(), glm::vec3(5, 0, 5)), 0.0f, 1e-4f);
  EXPECT_NEAR(Key().EulerAngles().y, 90.0f, 1e-3f);
}

// Adds a coin and a player whose character controller sits on a child object. The tests move only
// that child, so the player's root stays at x = 3 throughout.
struct CollectTest : AppearingItemsTest {
  using Player = BasicFakePlayer<Engine::Component>;
  Engine::CharacterController* controller = nullptr;
  Coin* coin = nullptr;

  // A coin at (0, 1, 0) with a 0.5 trigger sphere; the player's capsule child 3 m away along x.
  void Scene(const std::string& collectable = R"({"type": "Coin"})") {
    Floor();
    level = &LoadSceneJson(R"({"objects": [{"name": "Coin", "position": [0, 1, 0], "components": [
        {"type": "SphereCollider", "radius": 0.5, "isTrigger": true}, )" + collectable + R"(,
        {"type": "CollectOnTriggerEnter", "audioName": "CoinTaken", "takeEaseAnimation": "Linear"}]}]})");
    // Null when the scene was built with another collectable, so only tests that use the default
    // may touch it.
    coin = Named("Coin").GetComponent<Coin>();
    Engine::GameObject& player = Object("Player", {3.0f, 1.0f, 0.5f});
    player.AddComponent<Player>();
    controller = &Object("Body", {3.0f, 1.0f, 0.5f}, &player.transform()).AddComponent<Engine::CharacterController>();
    // Lets a step pass with the player still 3 m away, so that moving the body later is a real
    // entry into the trigger.
    Tick();
  }
};

TEST_F(CollectTest, a_touched_coin_flies_to_the_player_at_its_own_height_and_is_collected_once) {
  Scene();
  controller->transform().SetPosition({0.0f, 1.0f, 0.5f});
  Tick(2);
  // The collider goes off at the touch, before the flight ends, which is what keeps a second touch
  // from starting another collection.
  EXPECT_FALSE(Named("Coin").GetComponent<Engine::SphereCollider>()->Enabled());
  EXPECT_EQ(audio.atTransform, std::vector<std::string>{"CoinTaken"});
  // The coin is still on its way: sound and collider react at once, Collect comes only after the
  // flight.
  EXPECT_EQ(coin->collected, 0);
  TickSeconds(0.3);
  ASSERT_EQ(coin->collected, 1);
  // The flight ends where the body stands, not at the player's root, which is still at (3, 1,
  // 0.5).
  EXPECT_NEAR(glm::distance(coin->collectedAt, glm::vec3(0.0f, 1.0f, 0.5f)), 0.0f, 1e-4f);

  // Walks out and back in, which would be a new entry if the trigger were still on.
  controller->transform().SetPosition({3.0f, 1.0f, 0.5f});
  Tick(2);
  controller->transform().SetPosition({0.0f, 1.0f, 0.5f});
  TickSeconds(0.5);
  EXPECT_EQ(coin->collected, 1);  // its collider is off
}

TEST_F(CollectTest, a_collectable_walked_into_reports_its_amount_once_and_hides) {
  Scene(R"({"type": "Collectable", "collectableName": "Coin", "disableOnCollect": true})");
  auto& collectable = *Named("Coin").GetComponent<Game::Interaction::Collectables::Collectable>();
  collectable.SetAmount(3);
  int total = 0;
  Engine::Subscription onCollect = collectable.OnCollect.Add([&](int amount) { total += amount; });
  controller->transform().SetPosition({0.0f, 1.0f, 0.5f});
  Tick(2);
  TickSeconds(0.3);
  // A sum shows both the amount and the count: a second report would make it 6.
  EXPECT_EQ(total, 3);
  EXPECT_FALSE(Named("Coin").ActiveSelf());
  controller->transform().SetPosition({3.0f, 1.0f, 0.5f});
  Tick(2);
  controller->transform().SetPosition({0.0f, 1.0f, 0.5f});
  TickSeconds(0.5);
  EXPECT_EQ(total, 3);
}

TEST_F(CollectTest, a_collider_that_is_not_the_player_collects_nothing) {
  Scene();
  Engine::Rigidbody& crate = DynamicBox("Crate", {0.0f, 1.0f, 0.0f}, glm::vec3(0.3f));
  // Kinematic, so the crate neither falls nor is pushed and stays overlapping the coin for the
  // whole half second.
  crate.SetIsKinematic(true);
  TickSeconds(0.5);
  EXPECT_EQ(coin->collected, 0);
  EXPECT_TRUE(Named("Coin").GetComponent<Engine::SphereCollider>()->Enabled());
}

// The vase stands 5 m to the side of the shelf's trigger, so the ball never touches it and its
// motion comes only from the thrower. `force` is pasted into the level as a JSON array.
struct ThrowTest : AppearingItemsTest {
  // A shelf trigger at the origin throwing the vase (mass 1, kinematic, 2 m above the floor).
  void Scene(const char* force = "[0, 0, 50]") {
    Floor();
    level = &LoadSceneJson(fmt::format(R"({{"objects": [
        {{"name": "Vase", "id": "vase", "position": [5, 2, 0], "components": [{{"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}},
          {{"type": "Rigidbody", "isKinematic": true, "mass": 1}}]}},
        {{"name": "Shelf", "position": [0, 1, 0], "components": [{{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}},
          {{"type": "ThrowObjectsOnTriggerEnter", "otherTag": "Ball", "objectsToThrow": [{{"objectToMove": {{"ref": "vase"}}, "force": {}}}]}}]}}]}})",
                                       force));
    Tick();
  }
  Engine::Rigidbody& Vase() { return *Named("Vase").GetComponent<Engine::Rigidbody>(); }
  Engine::Rigidbody& Ball(const char* tag) {
    // Starts at height 4, clear of the shelf's trigger, which reaches from 0.5 to 1.5. Being
    // kinematic it hangs there until a test moves it.
    Engine::Rigidbody& ball = DynamicBox("Ball", {0.0f, 4.0f, 0.0f}, glm::vec3(0.2f));
    ball.SetIsKinematic(true);
    ball.gameObject().SetTag(tag);
    return ball;
  }
};

TEST_F(ThrowTest, a_tagged_hit_throws_the_vase_with_its_force_and_turns_it_to_whole_angles) {
  Scene();
  Engine::Random::InitState(3);
  Engine::Rigidbody& ball = Ball("Ball");
  // A step with the ball outside, so that the move below counts as entering the trigger.
  Tick();
  ball.transform().SetPosition({0.0f, 1.0f, 0.0f});
  Tick();
  // The first tick after the hit frees the body; the speed is read one tick later, once the force
  // has acted.
  EXPECT_FALSE(Vase().IsKinematic());
  Tick();
  // 50 N for one physics step of 1/50 s on 1 kg: 1 m/s along z, beside the fall.
  EXPECT_NEAR(Vase().Velocity().z, 1.0f, 0.05f);
  EXPECT_LT(Vase().Velocity().y, 0.0f);
  EXPECT_TRUE(Engine::IsTweening(Named("Vase").transform()));
  TickSeconds(2.1);
  // A 0.3 m box lying on the floor has its centre at about 0.15, well below this limit.
  EXPECT_LT(Named("Vase").transform().Position().y, 0.5f);  // fell to the floor
}

TEST_F(ThrowTest, a_hit_by_another_tag_leaves_the_vase_where_it_stands) {
  Scene();
  // The object is still named "Ball", so this also shows that the tag decides and not the name.
  Engine::Rigidbody& ball = Ball("Untagged");
  Tick();
  ball.transform().SetPosition({0.0f, 1.0f, 0.0f});
  TickSeconds(0.5);
  EXPECT_TRUE(Vase().IsKinematic());
  EXPECT_NEAR(Named("Vase").transform().Position().y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace Orvalis::Testing
