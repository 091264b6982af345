// The parts of item objects: crafted parts, fills, consuming, armed contacts and falling objects.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "core/utils/TimeAdapter.h"
#include "interaction/Interactable.h"
#include "interaction/items/Collisionable.h"
#include "interaction/items/Consumable.h"
#include "interaction/items/Crafteable.h"
#include "interaction/items/Fillable.h"
#include "interaction/items/Grabbable.h"
#include "interaction/resetables/Resetable.h"
#include "interaction/weapons/IRechargable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "player/hands/ItemsGrabber.h"
#include "player/hands/ItemsGrabberEasyAnimator.h"
#include "player/hands/WeaponsRecharger.h"
#include "responses/IOnCollision.h"
#include "responses/IOnConsume.h"
#include "responses/IOnCraft.h"
#include "responses/IOnFill.h"

namespace Orvalis::Testing {

// Shared by all journal components in a scene and emptied by the ItemFamiliesTest constructor, so
// each test starts from an empty list.
std::vector<std::string> itemCalls;

// Writes what reached the object's item responses.
class ItemResponseJournal final : public Engine::Component,
                                  public Game::Interaction::IOnCraft,
                                  public Game::Interaction::IOnFill,
                                  public Game::Interaction::IOnConsume,
                                  public Game::Interaction::IOnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<ItemResponseJournal>&) {}
  void DoOnCraft() override { itemCalls.push_back("craft"); }
  // The name is part of the entry, so a test can tell which content arrived, as in "fill
  // FillWater".
  void DoOnFill(const std::string& name) override { itemCalls.push_back("fill " + name); }
  void DoOnConsume() override { itemCalls.push_back("consume"); }
  void DoOnCollision(const Engine::Collision&) override { itemCalls.push_back("collision"); }
};
BRASK_REGISTER_COMPONENT(ItemResponseJournal);

namespace {

using namespace Game::Interaction;

struct ItemFamiliesTest : InteractionSceneTest {
  ItemFamiliesTest() { itemCalls.clear(); }
  // Works on the same provider that is bound as a service, so components listening for the event
  // react within this call.
  void Achieve(const std::string& name) { events.GetCheckableEvent(name)->Achieve(); }
  void Fail(const std::string& name) { events.GetCheckableEvent(name)->Fail(); }
};

// ---- Crafted items ---------------------------------------------------------------------------

struct CraftTest : ItemFamiliesTest {
  Crafteable* tool = nullptr;
  // Stays null when the scene is built without a grabbable, so only tests that ask for one may use
  // it.
  Grabbable* grabbable = nullptr;

  // The grabbable text goes in front of the next component, so it must end with a comma or be
  // empty. Handle is always listed before Blade, which is what the tie test depends on. The paths
  // point to the children declared at the end of the same object.
  void Build(const std::string& grabbableComponent, int handlePriority, int bladePriority) {
    LoadSceneJson(R"({"objects": [{"name": "Tool", "components": [)" + grabbableComponent + R"(
        {"type": "Crafteable", "craftItems": [
          {"craftedEventName": "Handle", "itemReference": {"path": "Tool/Handle"}, "grabTransform": {"path": "Tool/HandleGrip"},
           "priority": )" + std::to_string(handlePriority) + R"(},
          {"craftedEventName": "Blade", "itemReference": {"path": "Tool/Blade"}, "grabTransform": {"path": "Tool/BladeGrip"},
           "priority": )" + std::to_string(bladePriority) + R"(}]},
        {"type": "ItemResponseJournal"}],
      "children": [{"name": "Handle"}, {"name": "Blade"}, {"name": "HandleGrip"}, {"name": "BladeGrip"}, {"name": "Grip"}]}]})");
    Step();
    tool = &On<Crafteable>("Tool");
    // Looked up without On, which would throw for the scene that leaves the grabbable out.
    grabbable = Find("Tool").GetComponent<Grabbable>();
  }
};

TEST_F(CraftTest, the_achieved_part_with_the_lowest_priority_leads_the_grip) {
  // Handle gets priority 2 and Blade 1. Handle leads while it is the only achieved part, and Blade
  // takes over as soon as it is achieved because 1 is lower than 2.
  Build(R"({"type": "Grabbable", "offsetOnGrab": {"path": "Tool/Grip"}},)", 2, 1);
  Achieve("Handle");
  EXPECT_TRUE(Find("Handle").ActiveSelf());
  // One achieved event refreshes the whole list: Blade was active as placed and is hidden because
  // its own event has not been achieved.
  EXPECT_FALSE(Find("Blade").ActiveSelf());
  EXPECT_EQ(grabbable->OffsetOnGrab(), &Find("HandleGrip").transform());
  Achieve("Blade");
  EXPECT_EQ(grabbable->OffsetOnGrab(), &Find("BladeGrip").transform());
  Fail("Blade");  // the leader gone, the lead falls back
  EXPECT_FALSE(Find("Blade").ActiveSelf());
  EXPECT_EQ(grabbable->OffsetOnGrab(), &Find("HandleGrip").transform());
}

TEST_F(CraftTest, on_equal_priority_the_earlier_part_leads) {
  Build(R"({"type": "Grabbable"},)", 1, 1);
  // Blade is achieved first on purpose. Handle still leads at equal priority, so the place in
  // craftItems decides and not the order of achievement.
  Achieve("Blade");
  Achieve("Handle");
  EXPECT_EQ(grabbable->OffsetOnGrab(), &Find("HandleGrip").transform());
}

TEST_F(CraftTest, parts_show_as_placed_until_a_refresh_and_without_a_part_the_grip_stays) {
  Build(R"({"type": "Grabbable", "offsetOnGrab": {"path": "Tool/Grip"}},)", 1, 2);
  // Neither event has been achieved, yet both parts show: loading and one step do not apply the
  // crafted state.
  EXPECT_TRUE(Find("Handle").ActiveSelf());
  EXPECT_TRUE(Find("Blade").ActiveSelf());
  // The refresh hides both parts. With no achieved part to take a grip from, the offset authored
  // on the grabbable is left in place.
  tool->OnCraftItem();
  EXPECT_FALSE(Find("Handle").ActiveSelf());
  EXPECT_FALSE(Find("Blade").ActiveSelf());
  EXPECT_EQ(grabbable->OffsetOnGrab(), &Find("Grip").transform());
}

TEST_F(CraftTest, an_item_without_grabbable_still_shows_its_parts_and_a_craft_reaches_its_responses) {
  // No grabbable at all, so the refresh has to show and hide parts without a grip to update.
  Build("", 1, 2);
  int crafted = 0;
  Engine::Subscription onCraft = tool->OnCraft.Add([&] { ++crafted; });
  Achieve("Blade");
  EXPECT_TRUE(Find("Blade").ActiveSelf());
  EXPECT_FALSE(Find("Handle").ActiveSelf());
  // Craft() is what raises OnCraft and reaches the responses. Achieving Blade above did neither,
  // or the count and the journal would hold more than one entry.
  tool->Craft();
  EXPECT_EQ(crafted, 1);
  EXPECT_EQ(itemCalls, (std::vector<std::string>{"craft"}));
}

// ---- Fillable --------------------------------------------------------------------------------

struct FillTest : ItemFamiliesTest {
  // Extra fields are added after the fillEvents array, so they must start with a comma. Two
  // entries share the name FillWater, which lets a test see which of them is counted.
  Fillable& Bottle(const std::string& fields = "") {
    LoadSceneJson(R"({"objects": [{"name": "Liquid", "id": "liquid", "components": [{"type": "MeshRenderer"}]},
        {"name": "Bottle", "components": [{"type": "Fillable", "liquidRenderer": {"ref": "liquid"},
           "startColor": [0, 0, 1, 1], "fillEvents": [{"item": "Water", "fillEventName": "FillWater"},
           {"item": "Acid", "fillEventName": "FillAcid"}, {"item": "Other water", "fillEventName": "FillWater"}])" +
                  fields + R"(}, {"type": "ItemResponseJournal"}]}]})");
    Step();
    auto& renderer = On<Engine::MeshRenderer>("Liquid");
    // The JSON gives the liquid's renderer no material, so one is set here before a test fills the
    // bottle, empties it or reads its colour.
    renderer.SetSharedMaterial(Engine::Material::Create("Liquid"));
    return On<Fillable>("Bottle");
  }
};

TEST_F(FillTest, fills_count_per_listed_content_and_emptying_clears_them_with_the_start_colour_and_a_sound) {
  Fillable& bottle = Bottle();
  std::vector<std::string> filled;
  Engine::Subscription onFill = bottle.OnFill.Add([&](const std::string& name) { filled.push_back(name); });
  int emptied = 0;
  Engine::Subscription onUnFill = bottle.OnUnFill.Add([&] { ++emptied; });
  bottle.Fill("FillWater");
  bottle.Fill("FillWater");
  bottle.Fill("FillAcid");
  // Two FillWater calls go to entry 0 and one FillAcid call to entry 1. Entry 2 also answers to
  // FillWater but stays at 0.
  EXPECT_EQ(bottle.FillEvents()[0].count, 2);
  EXPECT_EQ(bottle.FillEvents()[1].count, 1);
  EXPECT_EQ(bottle.FillEvents()[2].count, 0);  // only the first item of a name counts
  EXPECT_EQ(itemCalls, (std::vector<std::string>{"fill FillWater", "fill FillWater", "fill FillAcid"}));
  // The event is raised once for each accepted fill, repeats included, just as the responses are.
  EXPECT_EQ(filled.size(), 3u);
  bottle.UnFill();
  EXPECT_EQ(bottle.FillEvents()[0].count, 0);
  EXPECT_EQ(bottle.FillEvents()[1].count, 0);
  // This is the startColor from the scene, so emptying brings back the authored colour.
  EXPECT_EQ(bottle.GetColor(), (Engine::Color{0, 0, 1, 1}));
  // The scene names no sound, so this is the one Fillable uses when soundToPlayOnUnfill is not
  // authored.
  EXPECT_EQ(audio.played, (std::vector<std::string>{"EmptyLiquid"}));
  EXPECT_EQ(emptied, 1);
}

TEST_F(FillTest, an_unknown_fill_is_only_logged_and_an_empty_unfill_sound_is_silent) {
  Fillable& bottle = Bottle(R"(, "soundToPlayOnUnfill": "")");
  int filled = 0;
  Engine::Subscription onFill = bottle.OnFill.Add([&](const std::string&) { ++filled; });
  // A name missing from fillEvents raises no event and reaches no response; the log line is its
  // only trace.
  bottle.Fill("FillOil");
  EXPECT_NE(log.Text().find("Fill event FillOil"), std::string::npos);
  EXPECT_EQ(filled, 0);
  EXPECT_TRUE(itemCalls.empty());
  bottle.UnFill();
  EXPECT_TRUE(audio.played.empty());
}

// ---- Consumable ------------------------------------------------------------------------------

TEST_F(ItemFamiliesTest, a_carried_consumable_is_used_up_once_and_leaves_the_hand) {
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  // The fixture does not bind a clock, so this test adds one, and does so before loading the scene
  // whose components may ask for it.
  services.Bind<Utils::ITimeAdapter>().FromInstance(clock);
  LoadSceneJson(R"({"objects": [
      {"name": "Player", "components": [{"type": "WeaponsRecharger"}, {"type": "ItemsGrabberEasyAnimator"},
         {"type": "ItemsGrabber"}], "children": [{"name": "Hand"}]},
      {"name": "Apple", "components": [{"type": "BoxCollider"}, {"type": "Interactable"}, {"type": "Grabbable"},
         {"type": "Consumable"}, {"type": "ItemResponseJournal"}]}]})");
  auto& grabber = On<Game::Player::ItemsGrabber>("Player");
  // The grabber gets its animator, its recharger and the hand by setter, all before the first step
  // runs on the loaded scene.
  grabber.SetItemsGrabberAnimator(&On<Game::Player::ItemsGrabberEasyAnimator>("Player"));
  grabber.SetWeaponRecharger(&On<Game::Player::WeaponsRecharger>("Player"));
  grabber.SetDropItemOriginTransform(&Find("Hand").transform());
  Step();
  auto& apple = On<Grabbable>("Apple");
  // Grabbing takes time, so the task is let go and half a second is stepped. The assertion then
  // makes sure the apple is in the hand, since leaving the hand means nothing otherwise.
  grabber.GrabItem(&apple, {}).Forget();
  StepSeconds(0.5);
  ASSERT_TRUE(grabber.CarryingItem());
  auto& consumable = On<Consumable>("Apple");
  consumable.Consume(true);
  // The repeat must change nothing: the journal holds a single "consume" after both calls.
  consumable.Consume(true);
  EXPECT_EQ(itemCalls, (std::vector<std::string>{"consume"}));
  EXPECT_TRUE(consumable.Consumed());
  EXPECT_FALSE(On<Interactable>("Apple").Enabled());
  EXPECT_FALSE(Find("Apple").ActiveSelf());
  EXPECT_FALSE(grabber.CarryingItem());
}

// ---- Collisions and falling objects ----------------------------------------------------------

// A shelf holds a vase on a kinematic body above a floor; a tagged ball can roll into the
// vase's trigger.
struct FallTest : ItemFamiliesTest {
  // The extras are appended to the vase's components and must start with a comma, while children
  // is a complete JSON array. The floor's top is at y = -0.5 + 0.5 = 0 and the vase is 0.5 high,
  // so it rests with its centre at 0.25 after dropping 2.75 from y = 3. Ball and Cat wait 5 units
  // away on either side, clear of the trigger boxes of size 1.
  void Build(const std::string& vaseExtras, const std::string& children = "[]", float minVelocity = 1.0f) {
    LoadSceneJson(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Vase", "position": [0, 3, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
         {"type": "Collisionable", "minVelocityForEvent": )" + std::to_string(minVelocity) + R"(},
         {"type": "ItemResponseJournal"})" + vaseExtras + R"(], "children": )" + children + R"(},
      {"name": "Ball", "tag": "Player", "position": [5, 3, 0], "components": [
         {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Cat", "tag": "Untagged", "position": [-5, 3, 0], "components": [
         {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "isKinematic": true}]}]})");
    Step();
  }
  Engine::Rigidbody& Body() { return On<Engine::Rigidbody>("Vase"); }
  // Moves the object to the vase's starting place, setting both the transform and the body's
  // target, then runs three steps so the physics can report the overlap. It meets the vase only
  // while the vase is still at y = 3.
  void Bring(const std::string& name) {
    Find(name).transform().SetPosition({0.0f, 3.0f, 0.0f});
    On<Engine::Rigidbody>(name).MovePosition({0.0f, 3.0f, 0.0f});
    Step(3);
  }
};

TEST_F(FallTest, a_collisionable_that_is_not_armed_reports_no_landing) {
  Build("");
  ASSERT_TRUE(Body().IsKinematic());  // kinematic on start by default
  // Released by hand and not by a fall trigger, so nothing has armed the collisionable.
  Body().SetIsKinematic(false);
  StepSeconds(1.5);
  // A resting vase has its centre near 0.25, so a height below 0.5 shows that it reached the floor
  // and that the empty journal is not for want of a landing.
  EXPECT_LT(Find("Vase").transform().Position().y, 0.5f);
  EXPECT_TRUE(itemCalls.empty());
}

TEST_F(FallTest, a_child_fall_trigger_releases_the_object_on_a_listed_tag_once_and_its_landing_counts) {
  Build("", R"([{"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
      {"type": "FallObjectTrigger", "tags": ["Player"]}]}])");
  // Cat's tag is not in the list, so its entering the zone must leave the vase kinematic. Ball
  // carries the listed tag and releases it.
  Bring("Cat");
  EXPECT_TRUE(Body().IsKinematic());
  Bring("Ball");
  EXPECT_FALSE(Body().IsKinematic());
  // The trigger switches its own collider off after firing, which is what keeps it from firing
  // twice.
  EXPECT_FALSE(On<Engine::Collider>("Zone").Enabled());
  StepSeconds(1.5);
  EXPECT_EQ(itemCalls, (std::vector<std::string>{"collision"}));
}

TEST_F(FallTest, a_contact_slower_than_the_least_speed_is_ignored) {
  // The trigger box sits on the vase itself, next to its solid collider. The least speed is set to
  // 1000, far above what a drop of 2.75 gives.
  Build(R"(, {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
      {"type": "FallObjectSameObjectTrigger", "tags": ["Player"]})", "[]", 1000.0f);
  Bring("Ball");
  // The speed limit does not hold back the release, only the report of the landing. Without this
  // check an empty journal could also mean that the vase never fell.
  ASSERT_FALSE(Body().IsKinematic());
  StepSeconds(1.5);
  EXPECT_TRUE(itemCalls.empty());
}

TEST_F(FallTest, a_same_object_trigger_fires_again_only_after_a_reset) {
  Build(R"(, {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
      {"type": "FallObjectSameObjectTrigger", "tags": ["Player"]}, {"type": "Resetable"},
      {"type": "SetPositionAndRotationOnReset", "localTransform": false})");
  Bring("Cat");
  EXPECT_TRUE(Body().IsKinematic());
  Bring("Ball");
  ASSERT_FALSE(Body().IsKinematic());
  StepSeconds(1.5);
  EXPECT_EQ(itemCalls.size(), 1u);
  // Ball is taken away before the reset; left at y = 3, it would already be inside the trigger
  // when the vase returns there.
  Find("Ball").transform().SetPosition({5.0f, 3.0f, 0.0f});
  // The reset has to undo the whole fall: the vase goes back to its place, its body is kinematic
  // again and the collisionable is disarmed until the next release.
  On<Game::Interaction::Resetables::Resetable>("Vase").Reset();
  EXPECT_TRUE(Body().IsKinematic());
  EXPECT_FALSE(On<Collisionable>("Vase").FireEventsEnabled());
  Step(3);
  // The second visit meets the vase at its starting height again, so it is released once more and
  // its landing raises the count from 1 to 2.
  Bring("Ball");
  EXPECT_FALSE(Body().IsKinematic());
  StepSeconds(1.5);
  EXPECT_EQ(itemCalls.size(), 2u);
}

}  // namespace
}  // namespace Orvalis::Testing
