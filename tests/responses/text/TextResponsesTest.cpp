// Text responses: what the HUD's one-line message shows when an object is used; the device
// keyboard; the item description unlocked in the hint record.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/HintSaveData.h"
#include "core/data/IHintDataSaveLoad.h"
#include "core/data/IHintsMediator.h"
#include "flow/services/easter_eggs/EasterEggsManager.h"
#include "interaction/items/IItemData.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/level/LevelLoader.h"
#include "responses/IDeviceKeyboardText.h"
#include "responses/ResponseSceneTest.h"

namespace Orvalis::Testing {
namespace {

// A response on the used object, what the test sets up before the use, and the texts shown.
struct TextCase {
  // The JSON of one component, pasted as it is into the scene's component list, so it must be a
  // complete object without a trailing comma.
  const char* response;
  // Names of the checkable events achieved after the scene has started and before the use.
  std::vector<std::string> achieved;
  // Whether the player's hands hold an item at the use; which item it is makes no difference to
  // these cases.
  bool carrying;
  // The exact messages in order; an empty list means that the use must show nothing.
  std::vector<std::string> shown;
};

// Each case runs on a new fixture, so the texts, the held item and the achieved events kept in it
// do not carry over to the next case.
class TextResponseTableTest : public ResponseSceneTest, public testing::WithParamInterface<TextCase> {};

TEST_P(TextResponseTableTest, a_use_shows_the_localized_text_with_its_markers_replaced) {
  const TextCase& c = GetParam();
  // Keys map to templates with {0}, {x} and {y} as markers. The replacement text is a key too:
  // "with" and "thing" give "Drop the {0} first" and "lamp", shown as "Drop the lamp first".
  localization.texts = {{"note", "A note"},        {"count", "{0} done"},        {"all", "All {0}"},
                        {"amount", "{x}/{y}, {x}"}, {"with", "Drop the {0} first"}, {"thing", "lamp"},
                        {"empty", "Find something"}, {"wrong", "Not that"}};
  // The hands are given the address of this local, so it is declared outside the condition and
  // lives until the test ends.
  BasicFakeGrabbable<> item;
  if (c.carrying) player.hands.SetCurrentItem(&item);
  LoadSceneJson(std::string(R"({"objects": [{"name": "Desk", "components": [{"type": "Interactable"}, )") + c.response + "]}]}");
  Step();
  for (const std::string& name : c.achieved) events.GetCheckableEvent(name)->Achieve();
  Use("Desk");
  EXPECT_EQ(line.shown, c.shown);
}

// The counting cases fix the edges. A name listed twice counts twice: A, B, A with A achieved
// gives "2 done". An empty list counts as complete and shows "All 0". With no text for the
// unfinished state, an unfinished count shows nothing. In the amount form B and D out of five
// names give "2/5, 2", so a repeated {x} is replaced at both places. An event named in
// checkEventToShowOrNot silences its text once it is achieved.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextResponseTableTest,
    testing::Values(
        TextCase{R"({"type": "ShowTextOnInteract", "text": "note", "duration": 2})", {}, false, {"A note"}},
        TextCase{R"({"type": "ShowTextOnInteractWithFontSize", "text": "note", "maxFontSize": 30})", {}, false, {"A note"}},
        TextCase{R"({"type": "ShowTextOnInteractByItemCondition", "responseTextWithoutItem": "empty",
                     "responseTextWithWrongItem": "wrong"})", {}, false, {"Find something"}},
        TextCase{R"({"type": "ShowTextOnInteractByItemCondition", "responseTextWithoutItem": "empty",
                     "responseTextWithWrongItem": "wrong"})", {}, true, {"Not that"}},
        TextCase{R"({"type": "ShowTextModifiableOnInteract", "text": "with", "replaceText": "thing",
                     "checkEventToShowOrNot": "Dropped"})", {}, false, {"Drop the lamp first"}},
        TextCase{R"({"type": "ShowTextModifiableOnInteract", "text": "with", "replaceText": "thing",
                     "checkEventToShowOrNot": "Dropped"})", {"Dropped"}, false, {}},
        TextCase{R"({"type": "ShowModifiableTextByCheckableEventCountOnInteract", "completedCountText": "all",
                     "checkableEventsToCount": ["A", "B", "C"]})", {}, false, {}},
        TextCase{R"({"type": "ShowModifiableTextByCheckableEventCountOnInteract", "notCompletedCountText": "count",
                     "completedCountText": "all", "checkableEventsToCount": ["A", "B", "A"]})", {"A"}, false, {"2 done"}},
        TextCase{R"({"type": "ShowModifiableTextByCheckableEventCountOnInteract", "notCompletedCountText": "count",
                     "completedCountText": "all"})", {}, false, {"All 0"}},
        TextCase{R"({"type": "ShowModifiableTextByCheckableEventCountAmountOnInteract", "notCompletedCountText": "amount",
                     "checkableEventsToCount": ["A", "B", "C", "D", "E"]})", {"B", "D"}, false, {"2/5, 2"}},
        TextCase{R"({"type": "ShowModifiableTextByCheckableEventCountAmountOnInteract", "notCompletedCountText": "amount",
                     "checkableEventsToCount": ["A", "B"], "completeAmountReplaceString": ""})", {"B"}, false, {"{x}/2, {x}"}}));

// The views are removed before the scene loads, so the response finds no place for its text. It
// must still finish, because an object left responding would refuse its later uses.
TEST_F(ResponseSceneTest, without_a_message_view_a_text_response_shows_nothing_and_completes) {
  canvasRoot.views.clear();
  LoadSceneJson(R"({"objects": [{"name": "Desk", "components": [{"type": "Interactable"}, {"type": "ShowTextOnInteract", "text": "note"}]}]})");
  Step();
  Use("Desk");
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Desk").RespondingToInteraction());
}

// The hint record: one entry per item, and each unlock saved.
class RecordedHints final : public Data::IHintDataSaveLoad, public Data::IHintsMediator {
 public:
  // Keyed by the item's address, so two uses share an entry only if they pass the same item
  // object. Asking for an item is enough to add it, so the size counts the items asked about,
  // unlocked or not.
  std::map<Scriptables::Items::IItemData*, std::shared_ptr<Data::HintSaveItemData>> items;
  // Counts calls to Save, and an unlock makes one such call, so a repeated unlock shows up as a
  // second save.
  int saves = 0;
  void Save() override { ++saves; }
  void Load() override {}
  void Init(Scriptables::Hints::IHintsData*) override {}
  Data::IHintSaveBaseData* GetPuzle(Scriptables::Puzles::IPuzleData*) override { return nullptr; }
  // Indexing the map adds a null entry for a new item, which is filled at once, so the result is
  // never null. The map's shared pointer owns the data, and the returned pointer therefore stays
  // valid when other items are added.
  Data::IHintSaveBaseData* GetItem(Scriptables::Items::IItemData* item) override {
    auto& entry = items[item];
    if (!entry) entry = std::make_shared<Data::HintSaveItemData>();
    return entry.get();
  }
  Data::HintSaveData* CurrentData() const override { return nullptr; }
  bool IsCompleted(Views::ISelectableHintView*) override { return false; }
  // Going through GetItem creates the entry on a first unlock. The downcast holds because GetItem
  // hands out nothing but HintSaveItemData. The flag is set before the save, so a save sees the
  // new state.
  void UnlockItemDescription(Scriptables::Items::IItemData* item) override {
    static_cast<Data::HintSaveItemData*>(GetItem(item))->info.dscUnlocked = true;
    Save();
  }
  void UnlockPuzleDescription(Scriptables::Puzles::IPuzleData*) override {}
  // The mediator is its own storage, so a save made through this pointer lands in the same
  // counter. The cast is needed because a const method has to return a non-const interface.
  Data::IHintDataSaveLoad* SaveLoad() const override { return const_cast<RecordedHints*>(this); }
  Scriptables::Hints::IHintsData* Source() const override { return nullptr; }
};

// The mediator, the loader and the texts are set before a test loads its scene. The scene names
// its item by a relative asset path, so the loader is opened on the fixtures folder that holds it.
struct DescriptionHintTest : ResponseSceneTest {
  RecordedHints hints;
  DescriptionHintTest() {
    services.Bind<Data::IHintsMediator>().FromInstance(hints);
    loader = Engine::LevelLoader::Open(std::string(BRASK_SOURCE_DIR) + "/tests/fixtures/responses");
    localization.texts = {{"lamp_description", "An old oil lamp"}};
  }
};

// Two uses leave one message, one duration and one save, so the second use neither shows the text
// again nor repeats the unlock. The text key is not in the scene: it comes with the item asset.
TEST_F(DescriptionHintTest, the_first_use_unlocks_and_shows_the_description_and_later_uses_stay_silent) {
  LoadSceneJson(R"({"objects": [{"name": "Lamp", "components": [{"type": "Interactable"},
      {"type": "ShowDescriptionHintOnInteract", "duration": 4, "itemAsset": "items/Lamp.json", "hintTextColor": [1, 1, 0, 1]}]}]})");
  Step();
  Use("Lamp");
  Use("Lamp");
  EXPECT_EQ(line.shown, std::vector<std::string>{"An old oil lamp"});
  EXPECT_EQ(line.durations, std::vector<float>{4.0f});
  EXPECT_EQ(line.colours[0], Engine::Color(1.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(hints.saves, 1);
  // Fatal, because the next line dereferences the first entry. It also shows that both uses asked
  // about one and the same item.
  ASSERT_EQ(hints.items.size(), 1u);
  EXPECT_TRUE(hints.items.begin()->second->info.dscUnlocked);
}

// Collects what the phone hands over. The subscription is a member rather than a local of Place,
// so that it lasts as long as the test.
struct KeyboardTest : ResponseSceneTest {
  std::vector<std::string> typed;
  Engine::Subscription listening;
  // The component to listen to exists only once the scene is loaded, so the subscription comes
  // last. The name entry test loads a scene of its own and does without this.
  void Place() {
    LoadSceneJson(R"({"objects": [{"name": "Phone", "components": [{"type": "Interactable"}, {"type": "ShowDeviceKeyboardOnInteract"}]}]})");
    Step();
    listening = Find("Phone").GetComponent<Game::Interaction::IDeviceKeyboardText>()->OnIntroduceTextInKeyboard.Add(
        [this](const std::string& text) { typed.push_back(text); });
  }
};

// The use opens the keyboard and stays unfinished while it is up. Typing alone hands nothing over;
// closing does, within two steps, and half a second later there is still one text. The last use
// succeeds because closing has freed the object.
TEST_F(KeyboardTest, the_keyboard_holds_its_object_until_it_closes_and_hands_its_text_over_once) {
  Place();
  Use("Phone");
  auto keyboard = Engine::TouchScreenKeyboard::Visible();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->Text(), "");
  EXPECT_FALSE(keyboard->Options().autocorrection);
  EXPECT_FALSE(keyboard->Options().multiline);
  keyboard->Type("Nora");
  StepSeconds(0.5);
  // Refused half a second into the typing: the object waits for the keyboard to close and not for
  // a fixed time.
  EXPECT_FALSE(Use("Phone"));
  EXPECT_TRUE(typed.empty());
  keyboard->Close(Engine::TouchScreenKeyboardStatus::Done);
  Step(2);
  EXPECT_EQ(typed, std::vector<std::string>{"Nora"});
  StepSeconds(0.5);
  EXPECT_EQ(typed.size(), 1u);
  EXPECT_TRUE(Use("Phone"));
}

// A cancel is not a discard: "No" reaches the listener just as it would after a normal close.
TEST_F(KeyboardTest, a_cancelled_keyboard_hands_over_what_was_typed_so_far) {
  Place();
  Use("Phone");
  auto keyboard = Engine::TouchScreenKeyboard::Visible();
  keyboard->Type("No");
  keyboard->Close(Engine::TouchScreenKeyboardStatus::Canceled);
  Step(2);
  EXPECT_EQ(typed, std::vector<std::string>{"No"});
}

// Text travels from the phone's keyboard to the manager through the ref, and the manager then
// raises success or failure. The first text equals no channel key and counts as a failure. "ORLA"
// matches the key "orla", so letter case is ignored, and the listener gets the text as typed, not
// the channel's name.
TEST_F(KeyboardTest, the_name_entry_takes_the_typed_text_as_the_player_name_and_matches_it_against_its_entries_only) {
  LoadSceneJson(R"({"objects": [{"name": "Phone", "id": "phone", "components": [{"type": "Interactable"}, {"type": "ShowDeviceKeyboardOnInteract"}]},
      {"name": "Egg", "components": [{"type": "EasterEggsManager", "keyboard": {"ref": "phone"},
         "eventToAchieveOnActivateChannel": "Channel",
         "easterEggs": [{"channelKey": "orla", "channelName": "Orla", "iconURL": "https://example.org/orla.png"}]}]}]})");
  Step();
  std::vector<std::string> matched;
  int unmatched = 0;
  auto& egg = On<Data::EasterEggsManager>("Egg");
  // Both subscriptions are held in locals so that they last through the two rounds below.
  auto a = egg.OnActivateYoutuberSuccess.Add([&](const std::string& name) { matched.push_back(name); });
  auto b = egg.OnActivateYoutuberFail.Add([&] { ++unmatched; });
  for (const char* name : {"https://attacker.example/x.png", "ORLA"}) {
    // Each round closes its keyboard and steps twice before the next one, since an open keyboard
    // would make the phone refuse the use.
    Use("Phone");
    Engine::TouchScreenKeyboard::Visible()->Type(name);
    Engine::TouchScreenKeyboard::Visible()->Close(Engine::TouchScreenKeyboardStatus::Done);
    Step(2);
  }
  EXPECT_EQ(unmatched, 1);
  EXPECT_EQ(matched, std::vector<std::string>{"ORLA"});
  // Read after both rounds, so this is the name from the second entry, in the letter case in which
  // it was typed.
  EXPECT_EQ(settings.PlayerName(), "ORLA");
  EXPECT_TRUE(Achieved("Channel"));
}

}  // namespace
}  // namespace Orvalis::Testing
