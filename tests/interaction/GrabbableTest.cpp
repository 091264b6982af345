/*
 * Takes a carried item from the floor to a hand, through hiding and showing, to the drop, and
 * checks its physics state, pose and parent on the way. A journal component on the item writes its
 * responses to one shared list, so their order can be compared. Physics switches as soon as a grab
 * starts, while the grab response waits until the item has arrived, so it matters whether a test
 * steps the scene in between. The last test settles which colliders a grab switches.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "interaction/Selectable.h"
#include "interaction/items/Grabbable.h"
#include "platform/core/Component.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "responses/IOnDrop.h"
#include "responses/IOnGrab.h"

namespace Orvalis::Testing {

// Kept at namespace scope because the scene loader creates the journal component, and the tests
// need to read its entries without holding it. SetUp clears it.
std::vector<std::string> carried;

class CarryJournal final : public Engine::Component,
                           public Game::Interaction::IOnGrab,
                           public Game::Interaction::IOnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<CarryJournal>&) {}
  void DoOnGrab() override { carried.push_back("grab"); }
  // Leaves no entry, so the expected lists hold only the other four responses.
  void DoOnUpdate() override {}
  void DoOnHide() override { carried.push_back("hide"); }
  void DoOnShow() override { carried.push_back("show"); }
  void DoOnDrop() override { carried.push_back("drop"); }
};
// Lets the cup's JSON name this component as a type.
BRASK_REGISTER_COMPONENT(CarryJournal);

namespace {

using Game::Interaction::Grabbable;

// A cup with a rigid body on a floor, a hand above it and a release point in front of the hand.
struct GrabbableTest : InteractionSceneTest {
  void SetUp() override {
    carried.clear();
    // The floor's top is at -0.1 + 0.1 = 0, so the cup, 0.1 high with its centre at 0.05, rests
    // exactly on it. The GrabTransform child holds the pose for the hand; no field of the
    // Grabbable refers to it.
    LoadSceneJson(R"({"objects": [
      {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "BoxCollider", "size": [10, 0.2, 10]}]},
      {"name": "Hand", "position": [0, 1.5, 0]},
      {"name": "Release", "position": [0, 1.0, 1]},
      {"name": "Cup", "id": "cup", "position": [2, 0.05, 0], "components": [
         {"type": "BoxCollider", "size": [0.1, 0.1, 0.1]}, {"type": "Rigidbody"},
         {"type": "Selectable", "itemName": "cup"}, {"type": "Grabbable", "itemTransform": {"ref": "cup"}},
         {"type": "CarryJournal"}],
       "children": [{"name": "GrabTransform", "position": [0.1, -0.2, 0.3]}]}
    ]})");
    Step();
    cup = &On<Grabbable>("Cup");
  }
  Grabbable* cup = nullptr;
};

TEST_F(GrabbableTest, an_item_moves_into_the_hand_as_a_trigger_then_drops_solid_and_pushed) {
  // The identifier does not come from the Selectable, whose itemName is "cup".
  EXPECT_EQ(cup->ItemIdentifier(), "unnamed");
  Engine::Task<> grab = cup->ItemToHand(&Find("Hand").transform(), false, {});
  auto& body = On<Engine::Rigidbody>("Cup");
  auto& collider = On<Engine::BoxCollider>("Cup");
  // Checked before any step: the item stops being solid at the start of the move, so it cannot
  // push things on its way to the hand.
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_TRUE(collider.IsTrigger());
  // The response must wait for the arrival; it is expected only after the 0.3 s below.
  EXPECT_TRUE(carried.empty());
  StepSeconds(0.3);
  ASSERT_TRUE(grab.IsCompleted());
  EXPECT_EQ(carried, (std::vector<std::string>{"grab"}));
  // Relative to the hand, the item takes the local position of GrabTransform as it stands.
  const glm::vec3 inHand = cup->transform().LocalPosition();
  EXPECT_NEAR(inHand.x, 0.1f, 1e-4f);
  EXPECT_NEAR(inHand.y, -0.2f, 1e-4f);
  EXPECT_NEAR(inHand.z, 0.3f, 1e-4f);

  cup->Hide();
  cup->Show();
  cup->Drop(&Find("Release").transform(), {0.0f, 0.0f, 1.0f});
  EXPECT_EQ(cup->transform().Parent(), nullptr);
  // The item is let go 0.05 below the release point: 1.0 - 0.05 = 0.95. No step has run since the
  // drop, so gravity has not yet moved it.
  EXPECT_NEAR(cup->transform().Position().y, 0.95f, 1e-4f);
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_FALSE(collider.IsTrigger());
  EXPECT_EQ(carried, (std::vector<std::string>{"grab", "hide", "show", "drop"}));
  StepSeconds(2.0);
  // It started at the release point's z of 1, so passing 1.2 shows that the direction given to
  // Drop pushed it.
  EXPECT_GT(cup->transform().Position().z, 1.2f);  // pushed forward
  EXPECT_NEAR(cup->transform().Position().y, 0.05f, 0.03f);  // and landed on the floor
}

TEST_F(GrabbableTest, inactive_on_grab_takes_the_pose_at_once_and_drop_reactivates) {
  // With true as the second argument there is no move to wait for: the item is inactive and the
  // grab response given when the call returns, without a step.
  cup->ItemToHand(&Find("Hand").transform(), true, {}).Forget();
  EXPECT_FALSE(cup->gameObject().ActiveSelf());
  EXPECT_EQ(carried, (std::vector<std::string>{"grab"}));
  // A zero direction is valid and means a drop without a push.
  cup->Drop(&Find("Release").transform(), {0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(cup->gameObject().ActiveSelf());
}

TEST_F(GrabbableTest, without_a_grab_pose_the_move_stops_with_an_error) {
  // The item is already a child of the hand when the missing pose is noticed, so it stays there,
  // but no grab response follows.
  cup->SetOffsetOnGrab(nullptr);
  cup->ItemToHand(&Find("Hand").transform(), false, {}).Forget();
  EXPECT_NE(log.Text().find("Grab Transform no existe..."), std::string::npos);
  EXPECT_TRUE(carried.empty());
  EXPECT_EQ(cup->transform().Parent(), &Find("Hand").transform());
}

}  // namespace
}  // namespace Orvalis::Testing

namespace Orvalis::Testing {
namespace {

TEST_F(InteractionSceneTest, a_listed_collider_set_is_the_one_switched_and_the_outline_variant_only_says_so) {
  // The tray has two colliders in its hierarchy, its own and the one on Handle, but lists only its
  // own.
  LoadSceneJson(R"({"objects": [{"name": "Hand"},
      {"name": "Tray", "id": "tray", "components": [{"type": "BoxCollider", "size": [1, 0.1, 1]},
         {"type": "SelectableWithOutline", "colliders": [{"ref": "tray", "component": "BoxCollider"}]},
         {"type": "Grabbable", "itemTransform": {"ref": "tray"}}],
       "children": [{"name": "Handle", "components": [{"type": "BoxCollider", "size": [0.1, 0.1, 0.3]}]},
                    {"name": "GrabTransform"}]}]})");
  Step();
  auto& tray = On<Game::Interaction::SelectableWithOutline>("Tray");
  // An ASSERT, since the list is indexed further down.
  ASSERT_EQ(tray.Collider().size(), 1u);
  tray.Select();
  tray.Unselect();
  EXPECT_TRUE(log.Contains("Outline"));
  EXPECT_TRUE(log.Contains("Not outline"));
  On<Game::Interaction::Grabbable>("Tray").ItemToHand(&Find("Hand").transform(), true, {}).Forget();
  EXPECT_TRUE(tray.Collider()[0]->IsTrigger());
  // The list replaces a search through the children: Handle stays solid although it belongs to the
  // carried item.
  EXPECT_FALSE(On<Engine::BoxCollider>("Handle").IsTrigger());
}

}  // namespace
}  // namespace Orvalis::Testing
