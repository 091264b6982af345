/*
 * Exercises selecting, interacting, grabbing, recharging and crafting on a single player object,
 * with doubles for the services and items around it. HandsTest registers the services, and the
 * fixtures derived from it then add and connect the player's components. Selector tests place
 * boxes, move the camera and step a frame; item tests start a command, let its task run on its own
 * and step so that it can finish. Outcomes are read from events, recorded calls, layers, sounds
 * and the log.
 */
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "core/utils/TimeAdapter.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/weapons/IRechargable.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "player/hands/HandsDoubles.h"
#include "player/hands/ItemsCrafter.h"
#include "player/hands/ItemsGrabber.h"
#include "player/hands/ItemsGrabberAnimator.h"
#include "player/hands/ItemsGrabberEasyAnimator.h"
#include "player/hands/ItemsInteractor.h"
#include "player/hands/ItemsSelector.h"
#include "player/hands/WeaponsRecharger.h"
#include "support/SceneTest.h"

namespace Orvalis::Testing {
namespace {
using Game::Player::ItemsCrafter;
using Game::Player::ItemsGrabber;
using Game::Player::ItemsInteractor;
using Game::Player::ItemsSelector;

// EndGame raises its event synchronously, so a test sees the effect on the hands without stepping
// a frame.
class GameRestarterStandIn final : public Game::IGameRestarter {
 public:
  void EndGame() override { OnEndGame.Raise(); }
  void StartGame() override {}
  void StartLevel() override {}
  void EndLevel() override {}
};

class ItemsFacadeStandIn final : public Game::Scene::Spawn::IItemsFacade {
 public:
  // Result objects by item name. The pointers are not owned; the objects belong to the test's
  // scene.
  std::map<std::string, Engine::GameObject*> copies;
  void OnStartGame() override {}
  Scriptables::Items::IItemData* GetItem(const std::string&) const override { return nullptr; }
  // Returns the same object on each request and null for an unknown name. It activates the object
  // only when asked and never deactivates it.
  Engine::GameObject* GetGameplayItem(const std::string& name, bool activated, bool) override {
    auto it = copies.find(name);
    if (it == copies.end()) return nullptr;
    if (activated) it->second->SetActive(true);
    return it->second;
  }
};

// The fixture keeps the doubles under their concrete types, so tests can prepare and read them,
// while the container gets the same instances as interfaces.
struct HandsTest : Engine::Testing::SceneTest {
  Engine::PhysicsWorld physics{runtime};
  Utils::TimeAdapter& time = Add<Utils::TimeAdapter>();
  std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
  std::shared_ptr<TestCanvasRoot> canvasRoot = std::make_shared<TestCanvasRoot>();
  std::shared_ptr<FakeAudioProvider> audio = std::make_shared<FakeAudioProvider>();
  std::shared_ptr<GameRestarterStandIn> restarter = std::make_shared<GameRestarterStandIn>();
  std::shared_ptr<ItemsFacadeStandIn> facade = std::make_shared<ItemsFacadeStandIn>();

  Engine::GameObject& playerObject = Create("Player");
  Engine::Camera& camera = Create("Camera").AddComponent<Engine::Camera>();

  HandsTest() {
    // The numbers belong to this fixture: the camera scene test has CameraOverlayItems on layer
    // 12. Only the names are shared, and the tests below expect 8 for a released item and 9 for a
    // carried one.
    Engine::LayerMask::SetLayerName(8, "Items");
    Engine::LayerMask::SetLayerName(9, "CameraOverlayItems");
    canvasRoot->centerPoint = &Create("Center").AddComponent<Engine::RectTransform>();
    services.Bind<Game::ILocalizationService>().FromInstance(std::shared_ptr<Game::ILocalizationService>(localization));
    services.Bind<Views::ICanvasRoot>().FromInstance(std::shared_ptr<Views::ICanvasRoot>(canvasRoot));
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(std::shared_ptr<Game::Audio::IAudioProvider>(audio));
    services.Bind<Game::IGameRestarter>().FromInstance(std::shared_ptr<Game::IGameRestarter>(restarter));
    // Bound by reference because the adapter is a component owned by the scene, unlike the shared
    // doubles around it.
    services.Bind<Utils::ITimeAdapter>().FromInstance(static_cast<Utils::ITimeAdapter&>(time));
    services.Bind<Game::Scene::Spawn::IItemsFacade>().FromInstance(
        std::shared_ptr<Game::Scene::Spawn::IItemsFacade>(facade));
    // Must stay in this constructor. The members of the derived fixtures call OnPlayer, which
    // injects from the container, and C++ initialises them only after this base constructor has
    // finished.
    services.Build();
  }
  void TearDown() override {
    SceneTest::TearDown();
    // Layer names are global, so they are cleared here to keep them out of tests that run later.
    Engine::LayerMask::ResetNames();
  }

  // Adds a component and injects before returning it, so the caller can use it at once. Components
  // that depend on each other are still linked by explicit setters.
  template <class T>
  T& OnPlayer() {
    T& component = playerObject.AddComponent<T>();
    services.InjectGameObject(playerObject);
    return component;
  }
  // A selectable box in front of the camera at `position`.
  TestSelectable& Box(const std::string& name, glm::vec3 position) {
    Engine::GameObject& box = Create(name);
    box.transform().SetPosition(position);
    // The cube reaches 0.1 to each side of its position: a box at z = 0.8 is met by the ray at
    // 0.7.
    box.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(0.2f));
    return box.AddComponent<TestSelectable>();
  }
};

// The event list is declared before the subscriptions that write to it, and both come after the
// selector they listen to.
struct SelectorTest : HandsTest {
  ItemsSelector& selector = OnPlayer<ItemsSelector>();
  std::vector<std::string> events;
  Engine::Subscription selected = selector.OnItemSelected.Add([this] { events.push_back("selected"); });
  Engine::Subscription unselected = selector.OnItemUnselected.Add([this] { events.push_back("unselected"); });

  SelectorTest() {
    // The camera is set before Begin, so the first frame already has something to cast from.
    selector.SetPlayerCamera(&camera);
    selector.Begin();
  }
  // The camera keeps facing along z and shifts sideways, so x picks the box to look at: 0 or 5 in
  // the tests below.
  void LookFrom(float x) { camera.transform().SetPosition(glm::vec3(x, 0.0f, 0.0f)); }
};

TEST_F(SelectorTest, a_selectable_under_the_crosshair_is_selected_every_frame_and_named_once) {
  localization->texts["key"] = "Key";
  TestSelectable& key = Box("Key", {0.0f, 0.0f, 0.8f});
  Step(3);
  // The selected event repeats on each frame of aim, so a listener has to cope with hearing it
  // again for the same object.
  EXPECT_EQ(events, (std::vector<std::string>{"selected", "selected", "selected"}));
  EXPECT_EQ(selector.ItemSelected(), &key);
  EXPECT_EQ(key.localizedName, "Key");
  EXPECT_EQ(selector.LastHit().collider, key.gameObject().GetComponent<Engine::BoxCollider>());
}

TEST_F(SelectorTest, moving_from_one_selectable_to_another_unselects_the_first_before_selecting_the_second) {
  TestSelectable& a = Box("A", {0.0f, 0.0f, 0.8f});
  TestSelectable& b = Box("B", {5.0f, 0.0f, 0.8f});
  Step();
  // Drops the first box's own selection, leaving only the events of the change itself.
  events.clear();
  LookFrom(5.0f);
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"unselected", "selected"}));
  EXPECT_EQ(a.unselects, 1);
  EXPECT_EQ(selector.ItemSelected(), &b);
}

TEST_F(SelectorTest, a_disabled_interactable_is_unselected_once_and_never_selected_again) {
  TestSelectable& door = Box("Door", {0.0f, 0.0f, 0.8f});
  TestInteractable& interactable = door.gameObject().AddComponent<TestInteractable>();
  Step();
  interactable.enabled = false;
  events.clear();
  // Three frames with the box still under the crosshair: the first unselects it, the other two
  // must add nothing.
  Step(3);
  EXPECT_EQ(events, (std::vector<std::string>{"unselected"}));
  EXPECT_EQ(selector.ItemSelected(), nullptr);
}

TEST_F(SelectorTest, nothing_is_selected_beyond_the_ray_on_a_parent_or_after_stop) {
  Engine::GameObject& parent = Create("Shelf");
  // The selectable sits on the parent while the collider sits on the child, so a hit on the board
  // finds none on the object it struck.
  parent.AddComponent<TestSelectable>();
  Engine::GameObject& shelfPart = Create("Board", &parent.transform());
  shelfPart.transform().SetPosition({0.0f, 0.0f, 0.8f});
  shelfPart.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(0.2f));
  // Its near face is at 1.5 - 0.1 = 1.4, out of reach, whereas the boxes selected elsewhere are
  // met at 0.7.
  Box("Far", {5.0f, 0.0f, 1.5f});
  Step();
  LookFrom(5.0f);
  Step();
  EXPECT_TRUE(events.empty());

  LookFrom(0.0f);
  // Stands in front of the board, which is still at 0.8 on the same line, so the ray meets this
  // box first.
  Box("Near", {0.0f, 0.0f, 0.5f});
  Step();
  selector.Stop();
  // The second call finds nothing selected and must not report another unselection; the frame
  // after it must not select again.
  selector.Stop();
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"selected", "unselected"}));
}

// Connects the grabber to the recharger, a drop origin and the easy arms. Tests of animated drops
// replace the arms through SetItemsGrabberAnimator.
struct ItemsTest : HandsTest {
  Game::Player::WeaponsRecharger& recharger = OnPlayer<Game::Player::WeaponsRecharger>();
  Game::Player::ItemsGrabberEasyAnimator& easyArms = OnPlayer<Game::Player::ItemsGrabberEasyAnimator>();
  ItemsGrabber& grabber = OnPlayer<ItemsGrabber>();
  ItemsInteractor& interactor = OnPlayer<ItemsInteractor>();
  int dropped = 0;
  Engine::Subscription droppedCount = grabber.OnItemDropped.Add([this] { ++dropped; });

  ItemsTest() {
    grabber.SetItemsGrabberAnimator(&easyArms);
    grabber.SetWeaponRecharger(&recharger);
    grabber.SetDropItemOriginTransform(&Create("DropOrigin").transform());
    Step();
  }
  // One string serves as object name and item identifier. The item has no interactable, consumable
  // or weapon part until a test adds one.
  TestGrabbable& Item(const std::string& identifier) {
    Engine::GameObject& object = Create(identifier);
    TestGrabbable& item = object.AddComponent<TestGrabbable>();
    item.identifier = identifier;
    return item;
  }
  // The grab is left to run by itself with a token that is never cancelled, and one frame lets it
  // finish.
  void Grab(TestGrabbable& item) {
    grabber.GrabItem(&item, Engine::CancellationToken{}).Forget();
    Step();
  }
};

TEST_F(ItemsTest, interacting_grabs_the_grabbable_captured_before_the_interaction) {
  TestGrabbable& key = Item("Key");
  TestInteractable& interactable = key.gameObject().AddComponent<TestInteractable>();
  interactor.SetCurrentInteractable(&interactable);
  interactor.SetCurrentGrabbable(&key);
  interactor.DoInteract(Engine::CancellationToken{}).Forget();
  Step();
  EXPECT_EQ(grabber.CurrentItem(), &key);
  // A carried item moves to the layer that the overlay camera draws.
  EXPECT_EQ(key.gameObject().Layer(), 9);
  EXPECT_EQ(audio->played, (std::vector<std::string>{"GrabItemDefault"}));

  TestGrabbable& other = Item("Other");
  interactable.answer = false;
  // The hands still hold the key while another grabbable is on offer. A refusal must neither take
  // the new item nor drop the old one.
  interactor.SetCurrentGrabbable(&other);
  interactor.DoInteract(Engine::CancellationToken{}).Forget();
  Step();
  EXPECT_EQ(grabber.CurrentItem(), &key);  // a refused interaction grabs nothing
}

TEST_F(ItemsTest, a_grab_that_fails_or_a_drop_cancelled_leaves_the_hands_free_for_the_next_command) {
  TestGrabbable& stuck = Item("Stuck");
  // Makes the move into the hand throw a cancellation. Both the interactor and the grabber keep a
  // busy flag, and one left set would block the next command.
  stuck.failToHand = true;
  TestInteractable& interactable = stuck.gameObject().AddComponent<TestInteractable>();
  interactor.SetCurrentInteractable(&interactable);
  interactor.SetCurrentGrabbable(&stuck);
  interactor.DoInteract(Engine::CancellationToken{}).Forget();
  Step();
  EXPECT_FALSE(interactor.Grabbing());
  EXPECT_FALSE(grabber.Grabbing());

  TestGrabbable& key = Item("Key");
  Grab(key);
  ASSERT_EQ(grabber.CurrentItem(), &key);

  // Authored arms whose drop wait is cancelled.
  auto& arms = OnPlayer<Game::Player::ItemsGrabberAnimator>();
  grabber.SetItemsGrabberAnimator(&arms);
  // The toggle follows the swap, so that whatever the components do on being enabled meets the new
  // arms.
  playerObject.SetActive(false);
  playerObject.SetActive(true);
  Step();
  Engine::CancellationTokenSource cancel;
  // Cancelled before the drop begins, so its wait is cut short at once; both dropping flags must
  // still be cleared.
  cancel.Cancel();
  interactor.DoDropItem(cancel.Token()).Forget();
  Step();
  EXPECT_FALSE(interactor.Dropping());
  EXPECT_FALSE(grabber.Dropping());
  // The same drop with a live token now goes through, which proves that the cancelled one left
  // nothing blocked.
  interactor.DoDropItem(Engine::CancellationToken{}).Forget();
  Step(2);
  EXPECT_FALSE(grabber.CarryingItem());
}

TEST_F(ItemsTest, an_animated_drop_whose_arms_never_let_go_releases_the_item_when_its_wait_ends) {
  auto& arms = OnPlayer<Game::Player::ItemsGrabberAnimator>();
  TestGrabbable& key = Item("Key");
  // Taken with the easy arms before the swap, so only the drop depends on the animated ones.
  Grab(key);
  grabber.SetItemsGrabberAnimator(&arms);
  playerObject.SetActive(false);
  playerObject.SetActive(true);
  Step();
  grabber.DropItem(Engine::CancellationToken{}).Forget();
  // Nothing in this test signals that the arms have opened, so the release can come only from the
  // end of the drop's own wait.
  Step(2);
  EXPECT_EQ(key.calls.back(), "Drop");
  EXPECT_EQ(key.gameObject().Layer(), 8);
  EXPECT_FALSE(grabber.CarryingItem());
  EXPECT_EQ(dropped, 1);
}

// The drop count runs through the whole test: taking the second item releases the first (1), the
// explicit drop makes 2, consuming the carried item 3, and the call with empty hands 4. Consuming
// the first item after it was released adds nothing.
TEST_F(ItemsTest, grabbing_while_carrying_drops_the_old_item_at_once_and_consuming_deactivates_the_carried_one) {
  TestGrabbable& first = Item("First");
  TestConsumable& consumable = first.gameObject().AddComponent<TestConsumable>();
  Grab(first);
  TestGrabbable& second = Item("Second");
  Grab(second);
  EXPECT_EQ(first.calls, (std::vector<std::string>{"ToHand", "Drop"}));
  EXPECT_EQ(first.gameObject().Layer(), 8);
  EXPECT_EQ(grabber.CurrentItem(), &second);
  consumable.Consume(false);  // no longer carried: does not reach the hands
  EXPECT_EQ(dropped, 1);

  TestConsumable& secondConsumable = second.gameObject().AddComponent<TestConsumable>();
  // The consumable part was added after the item had been taken, so the item is put down and taken
  // again for the hands to notice it.
  grabber.DropItem().Forget();
  Grab(second);
  // With false the consumable does not deactivate its own object, so the inactive state checked
  // below is the work of the hands.
  secondConsumable.Consume(false);
  EXPECT_FALSE(grabber.CarryingItem());
  EXPECT_FALSE(second.gameObject().ActiveSelf());
  grabber.OnConsumeItem();  // with nothing carried it still tells its listeners
  EXPECT_EQ(dropped, 4);
}

TEST_F(ItemsTest, the_end_of_a_game_empties_the_hands_and_leaves_the_item_where_it_is) {
  TestGrabbable& key = Item("Key");
  Grab(key);
  restarter->EndGame();
  EXPECT_FALSE(grabber.CarryingItem());
  // Clearing the hands is not a drop: the layer is not restored and the item's Drop is not called.
  EXPECT_EQ(key.gameObject().Layer(), 9);
  EXPECT_EQ(key.calls, std::vector<std::string>{"ToHand"});
}

// All three ways of recharging add to one counter, so a test checks that a call arrived, not which
// overload it used.
class TestWeapon final : public Engine::Component, public Game::Interaction::Weapons::IRechargable {
 public:
  int recharges = 0;
  void Empty() override {}
  void Recharge() override { ++recharges; }
  void Recharge(std::int32_t) override { ++recharges; }
  void Recharge(Engine::ObjectTemplate*, std::int32_t) override { ++recharges; }
};

TEST_F(ItemsTest, the_last_weapon_taken_stays_rechargeable_after_it_is_dropped) {
  // With no weapon taken yet, the request is logged and ignored instead of throwing.
  recharger.RechargeCurrentWeapon();
  EXPECT_TRUE(log.Contains("El weapons recharger no tiene arma. No deberia pasar esto nunca!"));
  TestGrabbable& gun = Item("Gun");
  TestWeapon& weapon = gun.gameObject().AddComponent<TestWeapon>();
  Grab(gun);
  grabber.DropItem().Forget();
  // Dropping the gun does not make the recharger forget it. This call and the plain one after it
  // both reach the same weapon, hence 2.
  recharger.RechargeCurrentWeapon(nullptr, 3);
  recharger.RechargeCurrentWeapon();
  EXPECT_EQ(weapon.recharges, 2);
}

struct CrafterTest : ItemsTest {
  ItemsCrafter& crafter = OnPlayer<ItemsCrafter>();
  TestGrabbable& stick = Item("Stick");
  TestGrabbable& stone = Item("Stone");
  TestGrabbable& axe = Item("Axe");
  TestGrabbable& hammer = Item("Hammer");

  CrafterTest() {
    // Only the two ingredients can be consumed. The axe is left without that part on purpose, for
    // the failure test below.
    for (TestGrabbable* item : {&stick, &stone}) item->gameObject().AddComponent<TestConsumable>();
    // Results start inactive, so finding one active proves that the craft switched it on.
    axe.gameObject().SetActive(false);
    hammer.gameObject().SetActive(false);
    facade->copies = {{"Axe", &axe.gameObject()}, {"Hammer", &hammer.gameObject()}};
  }
  static std::shared_ptr<Engine::DataAsset> Asset(const std::string& name) { return std::make_shared<FakeItemAsset>(name); }
  static ItemsCrafter::CraftResult Recipe(const std::string& a, const std::string& b, const std::string& result) {
    return {Asset(a), Asset(b), Asset(result)};
  }
  // Reads the consumable without a null check, so it may be asked only about the stick and the
  // stone.
  bool Consumed(TestGrabbable& item) { return item.gameObject().GetComponent<TestConsumable>()->Consumed(); }
};

TEST_F(CrafterTest, a_pair_in_either_order_finds_the_first_matching_recipe_and_consumes_both) {
  // Both recipes fit the pair. The second lists it in the order passed, yet the first one wins
  // although it names the stone first, so position in the list decides and not the order of the
  // ingredients.
  crafter.SetCraftings({Recipe("Stone", "Stick", "Axe"), Recipe("Stick", "Stone", "Hammer")});
  EXPECT_EQ(crafter.OnCraft(&stick, &stone), &axe);
  EXPECT_TRUE(axe.gameObject().ActiveSelf());
  EXPECT_TRUE(Consumed(stick) && Consumed(stone));
  EXPECT_TRUE(log.Contains("Intentar craftear Stick y Stone"));
  EXPECT_TRUE(log.Contains("El resultado de craftear Stick y Stone es Axe"));
}

TEST_F(CrafterTest, a_failed_craft_changes_nothing) {
  // Gives two different failures: stick and stone match no recipe, while stick and axe match this
  // one but the axe cannot be consumed. In the second case both ingredients have to be checked
  // before the stick is used up or the hammer activated.
  crafter.SetCraftings({Recipe("Stick", "Axe", "Hammer")});
  EXPECT_THROW(crafter.OnCraft(&stick, &stone), std::runtime_error);
  EXPECT_TRUE(log.Contains("No hay resultado para craftear estos 2 objetos"));

  // The second ingredient has no consumable part: the first is kept and the result stays free.
  EXPECT_THROW(crafter.OnCraft(&stick, &axe), std::runtime_error);
  EXPECT_FALSE(Consumed(stick));
  EXPECT_FALSE(hammer.gameObject().ActiveSelf());
}

}  // namespace
}  // namespace Orvalis::Testing
