// The world's reactions to checkable events: bound when their object starts, no replay, an
// effect on every raise, and the members that need more than a line.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "interaction/Interactable.h"
#include "interaction/items/IAppearItemSource.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/effects/ParticleSystem.h"
#include "support/LevelSceneTest.h"
#include "world/PuzzleDoubles.h"

namespace Orvalis::Testing {


namespace {

// The tests load a few JSON objects carrying reaction components, raise events by name and check
// what changed in the scene. Load() also steps once, so that the components start and subscribe; a
// raise before that reaches none of them. Achieve() and Fail() go through the same provider the
// reactions use, and the name alone links the two sides. Most effects are complete when the raise
// returns, while the delayed one needs the clock to be stepped. Named() reads the level set by
// Load(), so Load() has to come first.
struct CheckableEventReactionsTest : Engine::Testing::LevelSceneTest {
  CheckableEvents::CheckableEventsProvider events;
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  FakeGameRestarter restarter;
  FakePlayer player;
  FakeLocalization localization;
  Utils::MainCancellationTokenProvider tokens;
  Engine::Scene* level = nullptr;

  CheckableEventReactionsTest() {
    loader = Engine::LevelLoader(folder.Path());  // scenes read their assets from the test's folder
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Utils::ITimeAdapter>().FromInstance(clock);
    services.Bind<Game::IGameRestarter>().FromInstance(restarter);
    services.Bind<Game::Player::IPlayer>().FromInstance(player);
    services.Bind<Game::ILocalizationService>().FromInstance(localization);
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
  }
  // Takes the objects as a comma-separated list without the enclosing array, which is added here.
  // The step afterwards is what lets the components start.
  void Load(const std::string& objects) {
    level = &LoadSceneJson(R"({"objects": [)" + objects + "]}");
    Step();
  }
  // Finds root objects only, so a child has to be reached through its parent's transform. A
  // missing name throws and ends the test with that name in the message.
  Engine::GameObject& Named(const std::string& name) {
    for (Engine::GameObject* root : level->GetRootGameObjects())
      if (root->Name() == name) return *root;
    throw std::runtime_error("no object " + name);
  }
  // The event need not have been asked for before: the first test achieves "Lights" while no
  // component exists yet. A repeated Achieve on an achieved event raises it again.
  void Achieve(const std::string& name) { events.GetCheckableEvent(name)->Achieve(); }
  void Fail(const std::string& name) { events.GetCheckableEvent(name)->Fail(); }
};

TEST_F(CheckableEventReactionsTest, an_achieve_before_the_start_is_lost_and_every_later_raise_toggles_again) {
  Achieve("Lights");
  Load(R"({"name": "Lamp", "id": "lamp", "active": false},
          {"name": "Bulb", "id": "bulb", "active": false},
          {"name": "Off", "active": false, "children": [{"name": "Child", "id": "child", "active": false}]},
          {"name": "Toggle", "components": [{"type": "ActiveObjectsOnAchieveCheckableEvent", "eventToCheckName": "Lights",
            "objectsToActive": [{"ref": "lamp"}, {"ref": "child"}]}]},
          {"name": "OnlyOn", "components": [{"type": "ActiveObjectsOnAchieveCheckableEvent", "eventToCheckName": "Lights",
            "objectsToActive": [{"ref": "bulb"}], "disactiveIfActived": false}]})");
  // Child is not a root object, so Named() would not find it.
  Engine::GameObject& child = Named("Off").transform().GetChild(0)->gameObject();
  EXPECT_FALSE(Named("Lamp").ActiveSelf()) << "no replay of the achieve made before";
  Achieve("Lights");
  EXPECT_TRUE(Named("Lamp").ActiveSelf());
  EXPECT_TRUE(Named("Bulb").ActiveSelf());
  EXPECT_TRUE(child.ActiveSelf()) << "its own flag, though its parent is off";
  Achieve("Lights");
  // On this second raise the lamp is active in the hierarchy, so it is switched off. The bulb
  // stays on because its reaction has disactiveIfActived set to false.
  EXPECT_FALSE(Named("Lamp").ActiveSelf());
  EXPECT_TRUE(Named("Bulb").ActiveSelf());
  EXPECT_TRUE(child.ActiveSelf()) << "not active in the hierarchy, so set again rather than cleared";
}

TEST_F(CheckableEventReactionsTest, switch_flips_on_achieve_and_fail_only_with_always_switch) {
  Load(R"({"name": "A", "id": "a"}, {"name": "B", "id": "b"},
          {"name": "Flip", "components": [{"type": "SwitchGameObjectOnAchieveOrFailCheckableEvent", "eventToCheckName": "S",
            "objectToSwitchActiveState": {"ref": "a"}, "alwaysSwitchActiveState": true}]},
          {"name": "Plain", "components": [{"type": "SwitchGameObjectOnAchieveOrFailCheckableEvent", "eventToCheckName": "S",
            "objectToSwitchActiveState": {"ref": "b"}}]})");
  Achieve("S");
  // A was on, so the flip turns it off on the achieve and on again on the failure. B follows the
  // kind of raise instead: on after an achieve, off after a failure.
  EXPECT_FALSE(Named("A").ActiveSelf());
  EXPECT_TRUE(Named("B").ActiveSelf());
  Fail("S");
  EXPECT_TRUE(Named("A").ActiveSelf());
  EXPECT_FALSE(Named("B").ActiveSelf());
  // There was one achieve and one failure, and each gives two lines because two components listen
  // to "S".
  EXPECT_EQ(log.Count("Event checkable S achieved!"), 2u);
  EXPECT_EQ(log.Count("Event checkable S failed!"), 2u);
}

TEST_F(CheckableEventReactionsTest, the_interactable_switch_takes_its_collider_along_and_answers_only_the_raises_it_listens_to) {
  Load(R"({"name": "Drawer", "id": "drawer", "components": [{"type": "BoxCollider"}, {"type": "Interactable"}]},
          {"name": "Chest", "id": "chest", "components": [{"type": "BoxCollider"}, {"type": "Interactable"}]},
          {"name": "NoFail", "components": [{"type": "ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent",
            "eventToCheckName": "Key", "interactable": {"ref": "drawer"}, "activeOnAchieve": false, "failEnabled": false}]},
          {"name": "OnlyFail", "components": [{"type": "ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent",
            "eventToCheckName": "Key", "interactable": {"ref": "chest"}, "achieveEnabled": false}]})");
  auto& drawer = *Named("Drawer").GetComponent<Game::Interaction::Interactable>();
  auto& chest = *Named("Chest").GetComponent<Game::Interaction::Interactable>();
  Achieve("Key");
  // With activeOnAchieve false an achieve switches the drawer off. The failure further down would
  // be the opposite raise, but failEnabled is false, so the drawer stays off.
  EXPECT_FALSE(drawer.Enabled());
  EXPECT_FALSE(Named("Drawer").GetComponent<Engine::Collider>()->Enabled());
  EXPECT_TRUE(chest.Enabled()) << "achieves are not listened to";
  Fail("Key");
  EXPECT_FALSE(drawer.Enabled()) << "failures are ignored";
  // The chest skipped the achieve and takes only the failure, which by default switches it off
  // together with its collider.
  EXPECT_FALSE(chest.Enabled());
  EXPECT_FALSE(Named("Chest").GetComponent<Engine::Collider>()->Enabled());
}

TEST_F(CheckableEventReactionsTest, the_material_changes_after_its_delay_of_game_time_and_not_once_destroyed) {
  // Both assets are written before Load(), because the scene refers to them by path and the loader
  // reads from the test's folder.
  Write("materials/Old.json", R"({"type": "Material"})");
  Write("materials/New.json", R"({"type": "Material"})");
  Load(R"({"name": "Wall", "components": [{"type": "MeshRenderer", "sharedMaterials": ["materials/Old.json"]},
            {"type": "ChangeMaterialOnAchieveCheckableEvent", "eventToCheckName": "Paint", "changeMaterial": "materials/New.json",
             "delay": 0.5}]},
          {"name": "Door", "components": [{"type": "MeshRenderer", "sharedMaterials": ["materials/Old.json"]},
            {"type": "ChangeMaterialOnAchieveCheckableEvent", "eventToCheckName": "Paint", "changeMaterial": "materials/New.json",
             "delay": 0.5}]},
          {"name": "Nameless", "components": [{"type": "MeshRenderer", "sharedMaterials": ["materials/Old.json"]},
            {"type": "ChangeMaterialOnAchieveCheckableEvent", "changeMaterial": "materials/New.json"}]})");
  // Reads the name of the first material slot afresh on each call, so the same lambda serves
  // before and after the change.
  auto material = [&](const char* name) { return Named(name).GetComponent<Engine::MeshRenderer>()->SharedMaterials()[0]->Name(); };
  const std::string old = material("Wall");
  Achieve("Paint");
  // Raises the event with the empty name on purpose: had the Nameless component subscribed under
  // its empty name, this would change its material.
  Achieve("");
  // The door goes while its delay of 0.5 s is still running. The steps below run past that moment,
  // so a delayed change that still touched the destroyed object would show up there.
  Engine::Destroy(Named("Door"));
  // 0.4 s is short of the 0.5 s delay, and the further 0.2 s brings the total to 0.6 s, just past
  // it.
  StepSeconds(0.4);
  EXPECT_EQ(material("Wall"), old);
  StepSeconds(0.2);
  EXPECT_NE(material("Wall"), old);
  EXPECT_EQ(material("Nameless"), old) << "an empty name never subscribes";
}

TEST_F(CheckableEventReactionsTest, deferred_particles_bind_at_the_next_game_start_and_every_game_end_stops_them) {
  // Both systems have playOnAwake off, so whenever one is playing it was a reaction that started
  // it. Sparks is shared by two reactions: one plays it, the other flips its emission.
  Load(R"({"name": "Sparks", "id": "sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
          {"name": "Smoke", "id": "smoke", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
          {"name": "Now", "components": [{"type": "PlayParticleSystemOnAchieveCheckableEvent", "eventToCheckName": "Fire",
            "ps": {"ref": "sparks"}}]},
          {"name": "Later", "components": [{"type": "PlayParticleSystemOnAchieveCheckableEvent", "eventToCheckName": "Fire",
            "ps": {"ref": "smoke"}, "subscribeFromStart": false}]},
          {"name": "Flip", "components": [{"type": "EmitParticleSystemOnAchieveOrFailCheckableEvent", "eventToCheckName": "Fire",
            "ps": {"ref": "sparks"}}]})");
  auto& sparks = *Named("Sparks").GetComponent<Engine::ParticleSystem>();
  auto& smoke = *Named("Smoke").GetComponent<Engine::ParticleSystem>();
  Achieve("Fire");
  EXPECT_TRUE(sparks.IsPlaying());
  EXPECT_FALSE(sparks.EmissionEnabled()) << "the emission flips on every raise";
  EXPECT_FALSE(smoke.IsPlaying()) << "not bound before a game starts";
  // The end of the game stops the sparks although their reaction was bound from the start and not
  // by a game start.
  restarter.EndGame();
  EXPECT_FALSE(sparks.IsPlaying());
  // The reset has to come before StartGame(). The deferred reaction looks up "Fire" when the game
  // starts, and in the other order it would bind to the event that is about to be forgotten.
  events.Reset();
  restarter.StartGame();
  Achieve("Fire");
  EXPECT_TRUE(smoke.IsPlaying());
  // This reaction subscribed once, at its start, so after the reset it holds the old event, and
  // raising the new "Fire" does not reach it.
  EXPECT_FALSE(sparks.IsPlaying()) << "the other one stays bound to the forgotten event";
}

TEST_F(CheckableEventReactionsTest, an_item_appears_half_a_metre_above_without_a_spawn_point_and_at_the_point_with_one) {
  Load(R"({"name": "Key", "id": "key", "active": false, "position": [9, 9, 9], "rotation": [0, 90, 0]},
          {"name": "Coin", "id": "coin", "active": false},
          {"name": "Point", "id": "point", "position": [1, 2, 3], "rotation": [0, 45, 0]},
          {"name": "Vase", "position": [4, 1, 0], "components": [{"type": "FixedItemSource", "item": {"ref": "key"}},
            {"type": "AppearItemOnAchieveCheckableEvent", "eventToCheckName": "Broken", "disableObject": true}]},
          {"name": "Box", "components": [{"type": "FixedItemSource", "item": {"ref": "coin"}},
            {"type": "AppearItemOnAchieveCheckableEvent", "eventToCheckName": "Broken", "spawnPoint": {"ref": "point"}}]})");
  // Taken before the raise, to show that an item without a spawn point keeps its own rotation. Its
  // position of (9, 9, 9) is far from the vase, so the move cannot be missed.
  const glm::vec3 keyAngles = Named("Key").transform().EulerAngles();
  Achieve("Broken");
  EXPECT_TRUE(Named("Key").ActiveSelf());
  // The vase stands at (4, 1, 0), and half a metre up gives (4, 1.5, 0). These values are exact in
  // a float, so plain equality works, while the angles need a tolerance.
  EXPECT_EQ(Named("Key").transform().Position(), glm::vec3(4.0f, 1.5f, 0.0f));
  EXPECT_NEAR(Named("Key").transform().EulerAngles().y, keyAngles.y, 1e-3f);
  // disableObject switches off the object that carries the reaction, and the key stays visible
  // because it is a separate root object.
  EXPECT_FALSE(Named("Vase").ActiveSelf());
  EXPECT_EQ(Named("Coin").transform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
  // With a spawn point the item takes the point's rotation as well as its position, and no height
  // is added.
  EXPECT_NEAR(Named("Coin").transform().EulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(CheckableEventReactionsTest, a_consumed_item_is_exchanged_for_one_put_in_the_players_hands) {
  Load(R"({"name": "Torch", "id": "torch", "active": false, "components": [{"type": "HeldItem"}]},
          {"name": "Stick", "position": [2, 0, 0], "components": [{"type": "UsableItem"}, {"type": "FixedItemSource", "item": {"ref": "torch"}},
            {"type": "ConsumeAndExchangeGrabbableOnAchieveCheckableEvent", "eventToCheckName": "Lit"}]})");
  // The checks follow without a step, so consuming, showing, placing and handing over all happen
  // within this one raise.
  Achieve("Lit");
  EXPECT_TRUE(Named("Stick").GetComponent<UsableItem>()->consumed);
  EXPECT_TRUE(Named("Torch").ActiveSelf());
  // The torch is put exactly where the stick is, without the half metre used for an appearing
  // item.
  EXPECT_EQ(Named("Torch").transform().Position(), glm::vec3(2.0f, 0.0f, 0.0f));
  // Compares the component itself, so the hands must hold this very torch.
  EXPECT_EQ(player.hands.CurrentItem(), Named("Torch").GetComponent<HeldItem>());
}

}  // namespace
}  // namespace Orvalis::Testing
