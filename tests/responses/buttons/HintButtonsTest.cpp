// The hint button: on a selected object it follows the object's available hints and a press shows
// the current one; for the carried item it follows the hands and its conditions, and a press
// unlocks the item's description and shows it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ButtonsFixture.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/data/HintSaveData.h"
#include "core/data/IHintDataSaveLoad.h"
#include "core/data/IHintsMediator.h"
#include "hints/IHintsManager.h"
#include "hints/IInteractableHint.h"
#include "interaction/ISelectable.h"
#include "player/hands/IItemsGrabber.h"
#include "responses/buttons/HintButtons.h"

namespace Orvalis::Testing {

// An object's hints, in order: a shown hint that cannot be repeated gives way to the next.
class ObjectHints final : public Engine::Component, public Game::Hints::IInteractableHint {
 public:
  // Makes the list fillable from the scene's JSON. The index is left out, so every object starts
  // at its first hint.
  static void Reflect(Engine::TypeBuilder<ObjectHints>& t) { t.Field("hints", &ObjectHints::hints); }
  std::vector<std::string> shown;
  bool HintAvailable() const override { return LastHint() != nullptr; }
  const std::vector<Game::Hints::HintInfo>& Hints() const override { return hints; }
  // Returns the hint that the next press would show, or null once the index has passed the end,
  // which is what HintAvailable() relies on. The pointer leads into the hints vector and holds
  // only while that vector is not resized.
  const Game::Hints::HintInfo* LastHint() const override { return current < hints.size() ? &hints[current] : nullptr; }
  // Showing is the only step that moves the index. In the drawer's scene hint_once cannot be
  // repeated, so the index goes from 0 to 1; hint_again can, so the index stays at 1 and that hint
  // remains available for good. Once the list is used up the call does nothing.
  void ShowHint(Engine::CancellationToken) override {
    if (current >= hints.size()) return;
    Game::Hints::HintInfo& hint = hints[current];
    shown.push_back(hint.hint);
    hint.hasBeenShown = true;
    if (!hint.canBeRepeated) ++current;
  }
  // Only reports whether a hint is left; it does not advance to another one.
  bool UpdateHint() override { return HintAvailable(); }
  std::vector<Game::Hints::HintInfo> hints;

 private:
  // Runs from 0 to hints.size(); the upper value means that no hint is left.
  size_t current = 0;
};
BRASK_REGISTER_COMPONENT(ObjectHints);

// Supplies the two icons and ignores the rest. The sprites have different names so that a test can
// tell from hint.icon which of them the button took.
class IconsHintsManager final : public Engine::Component, public Game::Hints::IHintsManager {
 public:
  static void Reflect(Engine::TypeBuilder<IconsHintsManager>&) {}
  const std::vector<Engine::Ref<Game::Hints::IInteractableHint>>& Hints() const override { return none; }
  void AddInteractableHint(Game::Hints::IInteractableHint*) override {}
  void OnShowHint(const std::string&, const std::string&) override {}
  void OnShowRecipe(const std::string&, const std::string&, const std::vector<std::string>&) override {}
  void OpenHintsMenu(Engine::CancellationToken) override {}
  const Engine::Sprite& VideoIcon() const override { return video; }
  const Engine::Sprite& HintIcon() const override { return hint; }
  Engine::Color HintMessageColor() const override { return {}; }

 private:
  // Stays empty; it exists because Hints() must return a reference to something that outlives the
  // call.
  std::vector<Engine::Ref<Game::Hints::IInteractableHint>> none;
  Engine::Sprite video{"video_icon"};
  Engine::Sprite hint{"hint_icon"};
};
BRASK_REGISTER_COMPONENT(IconsHintsManager);

// The player's hands as a scene component; Carry and Drop report as the real hands do (a drop
// while the item is still held).
class SceneHands final : public Engine::Component, public Game::Player::IItemsGrabber {
 public:
  static void Reflect(Engine::TypeBuilder<SceneHands>&) {}
  // The item is stored before the event is raised, so a listener that asks CurrentItem() already
  // gets the new one. Drop() works the other way round, and swapping either order would change
  // what listeners see.
  void Carry(Game::Interaction::IGrabbable* item) {
    current = item;
    OnItemGrabbed.Raise(item);
  }
  void Drop() {
    OnItemDropped.Raise();
    current = nullptr;
  }
  bool CarryingItem() const override { return current != nullptr; }
  Game::Interaction::IGrabbable* CurrentItem() const override { return current; }
  // Changes the item silently: unlike Carry(), it raises no event, so listeners are not told.
  void SetCurrentItem(Game::Interaction::IGrabbable* value) override { current = value; }
  bool CanGrab() const override { return true; }
  void SetCanGrab(bool) override {}
  // The grab is over before the call returns; the task handed back has nothing left to wait for.
  Engine::Task<> GrabItem(Game::Interaction::IGrabbable* item, Engine::CancellationToken) override {
    Carry(item);
    return {};
  }
  Engine::Task<> DropItem(Engine::CancellationToken) override {
    Drop();
    return {};
  }
  Engine::Task<> DropItem() override {
    Drop();
    return {};
  }
  // Empties the hands without raising OnItemDropped, so a consumed item is not reported as a drop.
  void OnConsumeItem() override { current = nullptr; }

 private:
  Game::Interaction::IGrabbable* current = nullptr;
};
BRASK_REGISTER_COMPONENT(SceneHands);

namespace {

// An item reduced to its data: it has no transforms or animator, and moving, hiding or dropping it
// does nothing. That is enough for a button that is tested on the item's description.
class DescribedItem final : public Game::Interaction::IGrabbable {
 public:
  explicit DescribedItem(FakeItemAsset& data) : data(data) {}
  Scriptables::Items::IItemData* ItemData() const override { return &data; }
  const std::string& ItemIdentifier() const override { return data.itemName; }
  Engine::Transform* ItemTransform() const override { return nullptr; }
  void SetItemTransform(Engine::Transform*) override {}
  Engine::Transform* OffsetOnGrab() const override { return nullptr; }
  void SetOffsetOnGrab(Engine::Transform*) override {}
  Engine::AnimatorOverrideController* ItemAnimator() const override { return nullptr; }
  bool CanDrop() const override { return true; }
  Engine::Task<> ItemToHand(Engine::Transform*, bool, Engine::CancellationToken) override { return {}; }
  void Drop(Engine::Transform*, glm::vec3) override {}
  void Hide() override {}
  void Show() override {}

 private:
  // Held by reference, so the asset must outlive the item.
  FakeItemAsset& data;
};

// The hint record: one entry per item, each unlock counted.
class ItemRecords final : public Data::IHintDataSaveLoad, public Data::IHintsMediator {
 public:
  // Keyed by the address of the asset, so two assets with equal names would still have separate
  // records.
  std::map<Scriptables::Items::IItemData*, std::shared_ptr<Data::HintSaveItemData>> items;
  int unlocks = 0;
  void Save() override {}
  void Load() override {}
  void Init(Scriptables::Hints::IHintsData*) override {}
  Data::IHintSaveBaseData* GetPuzle(Scriptables::Puzles::IPuzleData*) override { return nullptr; }
  // Creates the record on first request, so the result is never null. The map keeps ownership, and
  // asking again for the same item returns the same record.
  Data::IHintSaveBaseData* GetItem(Scriptables::Items::IItemData* item) override {
    auto& entry = items[item];
    if (!entry) entry = std::make_shared<Data::HintSaveItemData>();
    return entry.get();
  }
  Data::HintSaveData* CurrentData() const override { return nullptr; }
  bool IsCompleted(Views::ISelectableHintView*) override { return false; }
  // The downcast holds because GetItem() stores nothing but HintSaveItemData. Calls are counted,
  // not items: unlocking the same item twice would give 2, which is how a test notices a needless
  // second unlock.
  void UnlockItemDescription(Scriptables::Items::IItemData* item) override {
    static_cast<Data::HintSaveItemData*>(GetItem(item))->info.dscUnlocked = true;
    ++unlocks;
  }
  void UnlockPuzleDescription(Scriptables::Puzles::IPuzleData*) override {}
  // The interface asks for a mutable pointer from a const method. Casting const away is valid as
  // long as the object itself was not declared const, as is the case for the fixture's records
  // member.
  Data::IHintDataSaveLoad* SaveLoad() const override { return const_cast<ItemRecords*>(this); }
  Scriptables::Hints::IHintsData* Source() const override { return nullptr; }
};

struct SelectHintTest : ButtonsTest {
  ObjectHints* hints = nullptr;

  // A drawer with a hint that cannot be repeated followed by one that can, and a bare box.
  SelectHintTest() {
    LoadSceneJson(R"({"objects": [{"name": "Hints", "components": [{"type": "IconsHintsManager"}]},
      {"name": "Drawer", "components": [{"type": "Selectable"}, {"type": "ObjectHints", "hints": [
        {"hint": "hint_once"}, {"hint": "hint_again", "canBeRepeated": true}]}, {"type": "ShowHintButtonOnSelect"}]},
      {"name": "Box", "components": [{"type": "Selectable"}, {"type": "ShowHintButtonOnSelect"}]}]})");
    Step();
    hints = &On<ObjectHints>("Drawer");
  }
};

TEST_F(SelectHintTest, a_press_shows_the_current_hint_and_the_icon_follows_whether_the_next_was_shown_before) {
  auto& drawer = On<Game::Interaction::ISelectable>("Drawer");
  drawer.Select();
  EXPECT_TRUE(hint.visible);
  EXPECT_EQ(hint.icon, "video_icon");
  hint.Press();
  EXPECT_EQ(hints->shown, (std::vector<std::string>{"hint_once"}));
  // The first press used up hint_once and moved on to hint_again, whose hasBeenShown is still
  // false, so the icon does not change yet.
  EXPECT_EQ(hint.icon, "video_icon") << "the next hint was never shown";
  EXPECT_TRUE(hint.visible);
  hint.Press();
  hint.Press();
  // The second and third press both show hint_again, since a repeatable hint keeps its place in
  // the list.
  EXPECT_EQ(hints->shown, (std::vector<std::string>{"hint_once", "hint_again", "hint_again"}));
  EXPECT_EQ(hint.icon, "hint_icon") << "a repeatable hint already shown";
  drawer.Unselect();
  EXPECT_FALSE(hint.visible);
  EXPECT_TRUE(log.Contains("UnSelect Hint Interactable Drawer"));
}

TEST_F(SelectHintTest, an_object_without_hints_never_shows_the_button) {
  On<Game::Interaction::ISelectable>("Box").Select();
  EXPECT_FALSE(hint.visible);
  hint.Press();
  // The list belongs to the drawer, the only object in the scene with hints: a press meant for the
  // box must not reach it either.
  EXPECT_TRUE(hints->shown.empty());
}

struct CarriedHintTest : ButtonsTest {
  ItemRecords records;
  CheckableEvents::CheckableTypedEventsProvider<Scriptables::IAssetData*> assetEvents;
  // The assets are declared before the items built on them, because each item keeps a reference to
  // its asset.
  FakeItemAsset lampData{"Lamp"};
  FakeItemAsset stoneData{"Stone"};
  DescribedItem lamp{lampData};
  DescribedItem stone{stoneData};
  SceneHands* hands = nullptr;
  SwitchCondition* awake = nullptr;

  // Only the lamp gets a description, and that is a key which the localization turns into the
  // text; the stone is left without one for the test that needs it. The records and the asset
  // events are bound before the scene is loaded, so they are there when its components need them.
  CarriedHintTest() {
    lampData.description = "lamp_description";
    localization.texts["lamp_description"] = "An old oil lamp";
    services.Bind<Data::IHintsMediator>().FromInstance(records);
    services.Bind<CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>>().FromInstance(assetEvents);
    LoadSceneJson(R"({"objects": [{"name": "Hands", "id": "hands", "components": [{"type": "SceneHands"}]},
      {"name": "Awake", "id": "awake", "components": [{"type": "SwitchCondition"}]},
      {"name": "HintButton", "components": [{"type": "ShowHintButtonOnPlayerGrabDrop", "grabber": {"ref": "hands"},
        "conditions": [{"ref": "awake"}], "icon": "book_icon", "videoIcon": "video_icon",
        "hintItemButtonActiveEventName": "ItemHintShown", "hintTextColor": [1, 0.5, 0, 1]}]}]})");
    Step();
    hands = &On<SceneHands>("Hands");
    awake = &On<SwitchCondition>("Awake");
  }
};

TEST_F(CarriedHintTest, a_press_unlocks_the_description_once_and_shows_it_for_twelve_seconds) {
  hands->Carry(&lamp);
  EXPECT_TRUE(hint.visible);
  EXPECT_EQ(hint.icon, "video_icon");
  EXPECT_TRUE(assetEvents.GetCheckableEvent("ItemHintShown")->Achieved());
  hint.Press();
  hint.Press();
  // The second press finds dscUnlocked already set in the lamp's record and skips the unlock, yet
  // it still shows the text, hence one unlock and two lines below.
  EXPECT_EQ(records.unlocks, 1) << "already unlocked the second time";
  EXPECT_EQ(line.shown, (std::vector<std::string>{"An old oil lamp", "An old oil lamp"}));
  EXPECT_EQ(line.durations, (std::vector<float>{12.0f, 12.0f}));
  // The green part of the scene's colour [1, 0.5, 0, 1].
  EXPECT_FLOAT_EQ(line.colours[0].g, 0.5f);
  EXPECT_EQ(hint.icon, "book_icon");
  hands->Drop();
  EXPECT_FALSE(hint.visible);
  // The event tracks the button: achieved while it is offered, failed again by the drop.
  EXPECT_FALSE(assetEvents.GetCheckableEvent("ItemHintShown")->Achieved());
  hands->Carry(&lamp);
  EXPECT_EQ(hint.icon, "book_icon") << "the description is unlocked now";
}

TEST_F(CarriedHintTest, an_item_without_description_never_shows_the_button) {
  hands->Carry(&stone);
  EXPECT_FALSE(hint.visible);
  EXPECT_FALSE(assetEvents.GetCheckableEvent("ItemHintShown")->Achieved());
}

TEST_F(CarriedHintTest, conditions_that_stop_holding_disconnect_the_button_but_leave_it_on_screen) {
  hands->Carry(&lamp);
  // No frame is stepped between this call and the press, so the button has to react to the change
  // itself and not to a later update.
  awake->Set(false);
  EXPECT_TRUE(hint.visible) << "hidden only by a hide step that runs while the conditions hold";
  hint.Press();
  EXPECT_EQ(records.unlocks, 0) << "disconnected";
  EXPECT_FALSE(assetEvents.GetCheckableEvent("ItemHintShown")->Achieved());
  awake->Set(true);
  // The lamp was never dropped, so the press works again because the returning condition
  // reconnected the button, not because of a new grab.
  hint.Press();
  EXPECT_EQ(records.unlocks, 1);
}

}  // namespace
}  // namespace Orvalis::Testing
