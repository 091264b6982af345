// The interaction responses that reveal, hand over, move, place, consume and fill items.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/items/Grabbable.h"
#include "interaction/items/IAppearItemSource.h"
#include "interaction/items/IConsumable.h"
#include "interaction/items/IItemsFacade.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"
#include "responses/ResponseSceneTest.h"

namespace Orvalis::Testing {

// Reveals the object `item` names.
class FixedItemSource final : public Game::Interaction::AppearItemSource {
 public:
  // The string is the key that scene JSON uses, so renaming it breaks scenes that set "item".
  static void Reflect(Engine::TypeBuilder<FixedItemSource>& t) { t.Field("item", &FixedItemSource::item); }
  Engine::GameObject* GetItem() override { return item.Get(); }
  Engine::Ref<Engine::GameObject> item;
};
// Registration lets a scene create the component by its type name.
BRASK_REGISTER_COMPONENT(FixedItemSource);

// A consumable item that counts its consumes and lets the hands go, as a real one does.
class CountedConsumable final : public Engine::Component, public Game::Interaction::IConsumable {
 public:
  static void Reflect(Engine::TypeBuilder<CountedConsumable>&) {}
  int consumes = 0;
  // Derived from the count, so the state and the number of consumes cannot disagree.
  bool Consumed() const override { return consumes > 0; }
  // Ignored, which leaves Consume as the only way to change the count.
  void SetConsumed(bool) override {}
  // Counts first, so a listener to OnConsume already sees the item as consumed.
  void Consume(bool deleteObject) override {
    ++consumes;
    OnConsume.Raise();
    // Switches the object off rather than destroying it, so a test can still find it and read its
    // count.
    if (deleteObject) gameObject().SetActive(false);
  }
};
BRASK_REGISTER_COMPONENT(CountedConsumable);

namespace {

// Knows no items: both lookups return null, which brings out how a response copes when nothing is
// found.
class NoItemsFacade final : public Game::Scene::Spawn::IItemsFacade {
 public:
  void OnStartGame() override {}
  Scriptables::Items::IItemData* GetItem(const std::string&) const override { return nullptr; }
  Engine::GameObject* GetGameplayItem(const std::string&, bool, bool) override { return nullptr; }
};

struct ItemInteractResponsesTest : ResponseSceneTest {
  NoItemsFacade noItems;
  // Owns the fakes for the whole test, because the hands are given raw pointers. Holding them by
  // unique_ptr keeps their addresses fixed when the vector grows.
  std::vector<std::unique_ptr<FakeGrabbable>> items;
  // Puts a fake grabbable, tied to the named scene object, into the player's hands. The scene has
  // to be loaded first, since the object is looked up by name.
  FakeGrabbable& Carry(const std::string& objectName) {
    items.push_back(std::make_unique<FakeGrabbable>(objectName));
    items.back()->SetItemTransform(&Find(objectName).transform());
    player.hands.Carry(items.back().get());
    return *items.back();
  }
};

// The chest stands at height 1, so the key is expected at 1 + 0.5 = 1.5. It starts inactive and
// turned by 30 degrees: the response must switch it on and move it but leave its rotation alone.
TEST_F(ItemInteractResponsesTest, an_item_appears_half_a_unit_above_the_used_object_which_may_disappear) {
  LoadSceneJson(R"({"objects": [
    {"name": "Chest", "position": [2, 1, 0], "components": [{"type": "Interactable"}, {"type": "FixedItemSource", "item": {"ref": "key"}},
       {"type": "AppearItemOnInteract", "disableObject": true}]},
    {"name": "Key", "id": "key", "active": false, "rotation": [0, 30, 0]}]})");
  Step();
  ASSERT_TRUE(Use("Chest"));
  Step();
  Engine::Transform& key = Find("Key").transform();
  EXPECT_TRUE(key.gameObject().ActiveSelf());
  EXPECT_NEAR(glm::distance(key.Position(), glm::vec3(2, 1.5f, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(key.EulerAngles().y, 30.0f, 1e-3f);
  EXPECT_FALSE(Find("Chest").ActiveSelf());
}

// Checks the vase at three moments: right after the use, in mid-flight and on arrival. It is
// parented to the spot and made unusable at once, before it has moved there.
TEST_F(ItemInteractResponsesTest, a_carried_item_flies_to_its_place_and_hangs_there_unusable) {
  LoadSceneJson(R"({"objects": [
    {"name": "Shelf", "components": [{"type": "Interactable"},
       {"type": "MoveToPositionCurrentGrabbableOnInteract", "moveToTransform": {"ref": "spot"}}]},
    {"name": "Spot", "id": "spot", "position": [0, 2, 3], "rotation": [0, 90, 0]},
    {"name": "Vase", "position": [0, 1, 0], "components": [{"type": "Interactable"}, {"type": "Rigidbody", "useGravity": false},
       {"type": "GrabbableFailCheckableEventOnInteractWith", "eventToFailName": "VaseCarried"}]}]})");
  Step();
  // The event is achieved before anyone watches it, so the tally shows only what the use causes,
  // here a single fail.
  events.GetCheckableEvent("VaseCarried")->Achieve();
  Tally& carried = Watch("VaseCarried");
  Carry("Vase");
  ASSERT_TRUE(Use("Shelf"));
  EXPECT_EQ(carried.fails, 1);
  EXPECT_EQ(player.hands.calls, std::vector<std::string>{"DropAtOnce"});
  Engine::Transform& vase = Find("Vase").transform();
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Vase").Enabled());
  EXPECT_EQ(vase.Parent(), &Find("Spot").transform());
  // The flight runs from z = 0 to z = 3. The wide bounds prove that the vase is on its way,
  // neither still at the start nor already there, without fixing the shape of the motion.
  StepSeconds(0.25);
  EXPECT_GT(vase.Position().z, 0.5f);
  EXPECT_LT(vase.Position().z, 2.9f);
  // By 0.55 seconds in all the vase has to be at the spot and to have taken on its 90 degree turn.
  StepSeconds(0.3);
  EXPECT_NEAR(glm::distance(vase.Position(), glm::vec3(0, 2, 3)), 0.0f, 1e-3f);
  EXPECT_NEAR(vase.EulerAngles().y, 90.0f, 1e-2f);
  // The shelf must not stay busy once the flight is over.
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Shelf").RespondingToInteraction());
}

// Three responses share one object, so a single use runs them all with nothing carried. The use
// itself must still succeed, no call may reach the hands, and nothing may be logged as an error.
TEST_F(ItemInteractResponsesTest, with_empty_hands_the_carried_item_responses_do_nothing) {
  LoadSceneJson(R"({"objects": [{"name": "Station", "components": [{"type": "Interactable"},
      {"type": "MoveToPositionCurrentGrabbableOnInteract", "moveToTransform": {"ref": "s"}},
      {"type": "PlaceGrabableItemAndDisableInteractionOnInteract", "placePosition": {"ref": "s"}},
      {"type": "ConsumeCurrentGrabbableOnInteract"}], "id": "s"}]})");
  Step();
  ASSERT_TRUE(Use("Station"));
  Step();
  EXPECT_TRUE(player.hands.calls.empty());
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

// Uses the press three times: with empty hands, with a stone that has no MeshReplaceable, and with
// the can. Only the last use may change a mesh.
TEST_F(ItemInteractResponsesTest, the_carried_item_swaps_to_its_replaced_look_and_empty_hands_or_a_plain_item_change_nothing) {
  LoadSceneJson(R"({"objects": [{"name": "Press", "components": [{"type": "Interactable"}, {"type": "ReplaceMeshOnInteract"}]},
    {"name": "Can", "components": [{"type": "MeshFilter", "mesh": {"box": [1, 1, 1]}}, {"type": "MeshReplaceable",
       "replaceWithMesh": {"box": [1, 0.2, 1]}, "originalMesh": {"box": [1, 1, 1]}}]},
    {"name": "Stone", "components": [{"type": "MeshFilter", "mesh": {"box": [1, 1, 1]}}]}]})");
  Step();
  // Measures a mesh by its lowest and highest vertex. Starting both at 0 gives the true height as
  // long as the mesh touches or spans y = 0. The can goes from 1 to 0.2.
  auto height = [&](const std::string& name) {
    float low = 0.0f, high = 0.0f;
    for (const glm::vec3& v : On<Engine::MeshFilter>(name).GetMesh()->vertices) {
      low = std::min(low, v.y);
      high = std::max(high, v.y);
    }
    return high - low;
  };
  ASSERT_TRUE(Use("Press"));
  Carry("Stone");
  ASSERT_TRUE(Use("Press"));
  EXPECT_FLOAT_EQ(height("Stone"), 1.0f);
  EXPECT_FLOAT_EQ(height("Can"), 1.0f);
  Carry("Can");
  ASSERT_TRUE(Use("Press"));
  EXPECT_FLOAT_EQ(height("Can"), 0.2f);
}

// The second use still counts as a successful interaction; only the consuming is skipped, so the
// pear's count stays at 0.
TEST_F(ItemInteractResponsesTest, consume_once_consumes_only_the_first_item) {
  LoadSceneJson(R"({"objects": [{"name": "Mouth", "components": [{"type": "Interactable"},
      {"type": "ConsumeCurrentGrabbableOnInteract", "consumeOnce": true}]},
      {"name": "Apple", "components": [{"type": "CountedConsumable"}]},
      {"name": "Pear", "components": [{"type": "CountedConsumable"}]}]})");
  Step();
  Carry("Apple");
  ASSERT_TRUE(Use("Mouth"));
  Step();
  Carry("Pear");
  ASSERT_TRUE(Use("Mouth"));
  Step();
  EXPECT_EQ(On<CountedConsumable>("Apple").consumes, 1);
  EXPECT_EQ(On<CountedConsumable>("Pear").consumes, 0);
}

// The idol is consumed without being deleted: with deletion, CountedConsumable would have switched
// it off and the check that it is active would fail.
TEST_F(ItemInteractResponsesTest, a_placed_item_is_consumed_and_left_visible_at_its_place) {
  LoadSceneJson(R"({"objects": [{"name": "Altar", "components": [{"type": "Interactable"},
      {"type": "PlaceGrabableItemAndDisableInteractionOnInteract", "placePosition": {"ref": "p"}}]},
      {"name": "Place", "id": "p", "position": [1, 1, 1]},
      {"name": "Idol", "components": [{"type": "CountedConsumable"}]}]})");
  Step();
  Carry("Idol");
  ASSERT_TRUE(Use("Altar"));
  Step();
  EXPECT_EQ(On<CountedConsumable>("Idol").consumes, 1);
  EXPECT_TRUE(Find("Idol").ActiveSelf());
  EXPECT_EQ(Find("Idol").transform().Position(), glm::vec3(1, 1, 1));
}

// The altar has no place set and the facade finds no item, so both responses have nothing to work
// with. Each must report this in the log and let the use succeed; the checks look for the exact
// message text.
TEST_F(ItemInteractResponsesTest, missing_places_and_fillables_are_reported) {
  // Bound before the scene loads, so the fill response meets the empty facade from the start.
  services.Bind<Game::Scene::Spawn::IItemsFacade>().FromInstance(noItems);
  LoadSceneJson(R"({"objects": [{"name": "Altar", "components": [{"type": "Interactable"},
      {"type": "PlaceGrabableItemAndDisableInteractionOnInteract"}, {"type": "FillOnInteract", "fillEventName": "Water"}]}]})");
  Step();
  ASSERT_TRUE(Use("Altar"));
  Step();
  EXPECT_TRUE(log.Contains("No tiene placePosition, no hace nada."));
  EXPECT_TRUE(log.Contains("No se ha encontrado el fillable..."));
}

// The tray's trigger is 2 wide and centred at 0, so it covers x from -1 to 1. A at 0.5 and B at
// -0.5 lie inside, while Far at 5 is listed between them but must be skipped.
TEST_F(ItemInteractResponsesTest, grabbing_what_lies_in_a_trigger_takes_each_in_order_and_keeps_the_last) {
  LoadSceneJson(R"({"objects": [
    {"name": "Tray", "id": "tray", "components": [{"type": "BoxCollider", "size": [2, 1, 2], "isTrigger": true},
       {"type": "Interactable"},
       {"type": "GrabGrabbableInsideTriggerOnInteract", "triggerToCheck": {"ref": "tray", "component": "BoxCollider"},
        "grabbablesToCheck": [{"ref": "a"}, {"ref": "far"}, {"ref": "b"}]}]},
    {"name": "A", "id": "a", "position": [0.5, 0, 0], "components": [{"type": "Interactable", "enabledItem": false},
       {"type": "Grabbable", "itemTransform": {"ref": "a"}}]},
    {"name": "Far", "id": "far", "position": [5, 0, 0], "components": [{"type": "Grabbable", "itemTransform": {"ref": "far"}}]},
    {"name": "B", "id": "b", "position": [-0.5, 0, 0], "components": [{"type": "Grabbable", "itemTransform": {"ref": "b"}}]}]})");
  Step();
  ASSERT_TRUE(Use("Tray"));
  Step();
  // Both entries read the same, so they prove the number of grabs but not their order; the current
  // item being B settles that.
  EXPECT_EQ(player.hands.calls, (std::vector<std::string>{"Grab unnamed", "Grab unnamed"}));
  // The cast compares the component through the same base class that the hands store, since its
  // address as a Grabbable may differ.
  EXPECT_EQ(player.hands.CurrentItem(), static_cast<Game::Interaction::IGrabbable*>(&On<Game::Interaction::Grabbable>("B")));
  // A starts with its interactable disabled, so finding it enabled shows that the response
  // switched it on.
  EXPECT_TRUE(On<Game::Interaction::Interactable>("A").Enabled());
}

}  // namespace
}  // namespace Orvalis::Testing
