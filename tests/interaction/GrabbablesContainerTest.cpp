/*
 * Steps a shelf, a cup and a box through real physics and checks which items the shelf's container
 * lists and which add and remove notifications it raises. The fixture binds the player before
 * loading the scene and subscribes only after one step; each shelf test then works by stepping,
 * moving objects or raising an event of the hands. Two more tests use the plain interaction
 * fixture. One checks that a response manager picks a candidate and routes interactions to one of
 * two responses, the other that a preview object is gone after a single step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "interaction/InteractResponseManager.h"
#include "interaction/Interactable.h"
#include "interaction/items/Grabbable.h"
#include "interaction/items/GrabbablesContainer.h"
#include "platform/core/math/Random.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::GrabbablesContainer;
using Game::Interaction::IGrabbable;

// A shelf whose trigger holds what lies on it, and two items that fall onto it: a cup whose
// collider is its own and a box whose collider sits on a child.
struct GrabbablesContainerTest : InteractionSceneTest {
  // Tests raise the events of its hands directly, so an item can be taken without any input.
  FakePlayer player;
  std::vector<std::string> changes;
  // Keeps the handles that Add returns for the whole test instead of dropping them at the end of
  // SetUp.
  std::vector<Engine::Subscription> subscriptions;

  void SetUp() override {
    services.Bind<Game::Player::IPlayer>().FromInstance(player);
    // The floor's top is at y 0 and the shelf's trigger spans y 0 to 1 and x and z from -1 to 1,
    // so a falling item passes into the trigger and comes to rest inside it. The box starts at x
    // 5, z 5 and misses the shelf unless a test moves it.
    LoadSceneJson(R"({"objects": [
      {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "BoxCollider", "size": [10, 0.2, 10]}]},
      {"name": "Shelf", "id": "shelf", "position": [0, 0.5, 0], "components": [
         {"type": "BoxCollider", "size": [2, 1, 2], "isTrigger": true}, {"type": "GrabbablesDetector"},
         {"type": "GrabbablesContainer", "detector": {"ref": "shelf"}}]},
      {"name": "Cup", "id": "cup", "position": [0, 3, 0], "components": [
         {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}, {"type": "BoxCollider", "size": [0.1, 0.3, 0.1]},
         {"type": "Rigidbody"}, {"type": "Grabbable", "itemTransform": {"ref": "cup"}}]},
      {"name": "Box", "id": "box", "position": [5, 3, 5], "components": [
         {"type": "Rigidbody"}, {"type": "Grabbable", "itemTransform": {"ref": "box"}}],
       "children": [{"name": "BoxShape", "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}]}]}
    ]})");
    // The cup has barely left y 3 after one step, so subscribing afterwards misses no entry.
    Step();
    auto& shelf = On<GrabbablesContainer>("Shelf");
    subscriptions.push_back(shelf.OnAddedItem.Add([this](IGrabbable*) { changes.push_back("added"); }));
    subscriptions.push_back(shelf.OnRemovedItem.Add([this](IGrabbable*) { changes.push_back("removed"); }));
  }
  GrabbablesContainer& Shelf() { return On<GrabbablesContainer>("Shelf"); }
};

// Both of the cup's colliders enter the trigger, yet a single "added" is expected: the container
// lists items, not colliders.
TEST_F(GrabbablesContainerTest, an_item_with_two_colliders_entering_is_added_once_and_taking_it_removes_it) {
  StepSeconds(1.5);
  ASSERT_EQ(Shelf().Objects().size(), 1u);
  EXPECT_EQ(changes, (std::vector<std::string>{"added"}));
  EXPECT_TRUE(log.Contains("On Trigger enter GRABBABLE Cup - grabbables detector"));
  EXPECT_TRUE(log.Contains("Add grabbable unnamed"));
  // The cup stays where it lies and no step follows: the hands' event alone takes it off the list.
  player.hands.OnItemGrabbed.Raise(&On<Game::Interaction::Grabbable>("Cup"));
  EXPECT_TRUE(Shelf().Objects().empty());
  EXPECT_EQ(changes, (std::vector<std::string>{"added", "removed"}));
}

TEST_F(GrabbablesContainerTest, an_item_whose_collider_is_on_a_child_enters_but_its_leaving_is_not_seen) {
  Find("Box").transform().SetPosition({0.0f, 3.0f, 0.0f});
  // Moved well outside the trigger, so that the one listed item can only be the box.
  Find("Cup").transform().SetPosition({4.0f, 3.0f, 4.0f});
  StepSeconds(1.5);
  ASSERT_EQ(Shelf().Objects().size(), 1u);
  // Same height as the trigger but three units beyond its edge in x and z, so the collider has
  // really left.
  Find("Box").transform().SetPosition({4.0f, 0.5f, -4.0f});
  StepSeconds(0.5);
  EXPECT_EQ(Shelf().Objects().size(), 1u);
}

TEST_F(InteractionSceneTest, a_response_manager_picks_one_candidate_and_runs_the_matching_response) {
  // Makes the pick repeatable, though the checks below accept either candidate.
  Engine::Random::InitState(3);
  LoadSceneJson(R"({"objects": [
      {"name": "A", "id": "a", "components": [{"type": "Interactable"}]},
      {"name": "B", "id": "b", "components": [{"type": "Interactable"}]},
      {"name": "Right", "id": "right", "components": [{"type": "Interactable"}]},
      {"name": "Wrong", "id": "wrong", "components": [{"type": "Interactable"}]},
      {"name": "Manager", "components": [{"type": "InteractResponseManager",
         "interactables": [{"ref": "a"}, {"ref": "b"}],
         "selectedInteractableResponse": {"ref": "right"}, "notSelectedInteractableResponse": {"ref": "wrong"}}]}]})");
  Step();
  auto& manager = On<Game::Interaction::InteractResponseManager>("Manager");
  ASSERT_NE(manager.SelectedInteractable(), nullptr);
  // The getter must return the pick already made; a fresh draw could give the other candidate.
  EXPECT_EQ(manager.GetInteractableFromProvider(), manager.SelectedInteractable());
  auto* chosen = manager.SelectedInteractable();
  auto* other = chosen == &On<Game::Interaction::Interactable>("A") ? &On<Game::Interaction::Interactable>("B")
                                                                     : &On<Game::Interaction::Interactable>("A");
  int right = 0, wrong = 0;
  auto r = On<Game::Interaction::Interactable>("Right").OnInteract.Add([&] { ++right; });
  auto w = On<Game::Interaction::Interactable>("Wrong").OnInteract.Add([&] { ++wrong; });
  // One interaction against two keeps the counts unequal, so swapped responses would fail the
  // test.
  chosen->Interact({}).Forget();
  other->Interact({}).Forget();
  other->Interact({}).Forget();
  EXPECT_EQ(right, 1);
  EXPECT_EQ(wrong, 2);
}

TEST_F(InteractionSceneTest, an_authoring_preview_copy_removes_itself_in_play) {
  LoadSceneJson(R"({"objects": [{"name": "Preview", "components": [{"type": "ItemEditorInfo", "itemName": "Key"}]}]})");
  Step();
  EXPECT_THROW(Find("Preview"), std::runtime_error);
}

}  // namespace
}  // namespace Orvalis::Testing
