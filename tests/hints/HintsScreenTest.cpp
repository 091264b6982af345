// The hints screen as a level builds it: opened through the hints service during play it pauses
// the game, lists the catalogue in two tabs with linked selection, fills the detail panes, unlocks
// their sections under their conditions and saves "HintsData", which the next run reads back.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HintsScreenFixture.h"
#include "core/views/hints/HintItemView.h"
#include "core/views/hints/HintPuzleView.h"
#include "hints/HintsService.h"
#include "hints/screen/HintItemModule.h"
#include "hints/screen/HintPuzleModule.h"
#include "hints/screen/HintsUILoader.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "screens/widgets/CustomCheckboxWidget.h"

namespace Orvalis::Views {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Strings = std::vector<std::string>;

// Drives a built scene as a player would: tests press buttons by scene path, step time, and read
// back active panes, texts, sprites, the log, the stored string and the recorded pause, audio and
// popup calls. The view, its loader and the service are looked up once per test; a show through
// the service then brings up the selected entry's module. Requests are recorded only after Listen,
// so a test that checks them calls it before the press. Two derived fixtures pass another
// catalogue or stored data to the constructor.
class HintsScreenTest : public Testing::HintsScreenScene {
 public:
  using HintsScreenScene::HintsScreenScene;

  // These references bind once the base constructor has run, so the scene must be complete by
  // then. They cannot be bound again, so a test must not replace the objects behind them.
  HintsUIView& screen = Get<HintsUIView>("UI/Hints");
  HintsUILoader& loader = Get<HintsUILoader>("UI/Hints");
  Game::Hints::HintsService& service = Get<Game::Hints::HintsService>("Service");
  // One list for all three events, so that the order between different kinds of request can be
  // checked too.
  Strings requests;

  // The listeners stay for the rest of the test; a second call would record every later request
  // twice.
  void Listen() {
    screen.OnCheat.AddForever([this](const std::string& name) { requests.push_back("Cheat " + name); });
    screen.OnRadar.AddForever([this](const std::string& name, bool on) {
      requests.push_back("Radar " + name + (on ? " on" : " off"));
    });
    screen.OnAdvancedRadar.AddForever([this](const std::string& name, bool on) {
      requests.push_back("Advanced " + name + (on ? " on" : " off"));
    });
  }
  void Press(const std::string& path) { Get<Engine::Button>(path).Press(); }
  bool Active(const std::string& path) { return Get<Engine::Transform>(path).gameObject().ActiveInHierarchy(); }
  std::string Stored() { return Engine::PlayerPrefs::GetString("HintsData"); }
  // A wrong index throws from at() and a wrong type from the cast to a reference, so a missing
  // entry fails the test instead of reading invalid memory.
  HintSelectableView& ItemEntry(size_t i) { return dynamic_cast<HintSelectableView&>(*loader.ItemViews().at(i)); }
  HintSelectableView& PuzleEntry(size_t i) { return dynamic_cast<HintSelectableView&>(*loader.PuzlesViews().at(i)); }
  // The service's task ends only when the screen closes, so it cannot be waited for here. It is
  // dropped, and half a second of steps gives the screen time to appear.
  void Open() {
    service.OpenHintsView({}).Forget();
    StepSeconds(0.5);
  }
};

// Nothing is opened here: the entries and the first selection must come from building the scene
// alone. The sizes are asserted first because the entry helpers throw past the end.
TEST_F(HintsScreenTest, the_lists_hold_one_entry_per_record_in_catalogue_order_at_scale_one) {
  ASSERT_EQ(loader.ItemViews().size(), 2u);
  ASSERT_EQ(loader.PuzlesViews().size(), 2u);
  for (HintSelectableView* entry : {&ItemEntry(0), &ItemEntry(1)})
    EXPECT_EQ(entry->transform().Parent(), &Get<Engine::Transform>("UI/Hints/Items/Viewport/Content"));
  EXPECT_EQ(PuzleEntry(1).transform().Parent(), &Get<Engine::Transform>("UI/Hints/Puzles/Viewport/Content"));
  // An entry attached under a scaled parent can end up with another local scale, which would draw
  // it larger or smaller than the rest.
  EXPECT_EQ(PuzleEntry(0).transform().LocalScale(), glm::vec3(1.0f));
  // The term is compared, not the displayed text, so the check does not depend on a translation.
  EXPECT_EQ(ItemEntry(1).gameObject().GetComponentInChildren<Engine::LocalizedText>(true)->Term(), "rope");
  EXPECT_EQ(PuzleEntry(0).gameObject().GetComponentInChildren<Engine::Image>(true)->Sprite().Name(), "drawer_icon");
  EXPECT_EQ(screen.Modules().size(), 2u);
  EXPECT_EQ(screen.SelectedItem(), &PuzleEntry(0));
  EXPECT_EQ(screen.SelectedModule(), nullptr);  // filled by the first show
}

TEST_F(HintsScreenTest, opened_during_play_it_pauses_shows_the_selected_puzzle_and_saves_an_unlock_at_once) {
  // The task is kept, unlike in Open, so that the press on Close can be seen to complete it.
  Engine::Task<> opened = service.OpenHintsView({});
  StepSeconds(0.5);
  EXPECT_TRUE(log.Contains("Show hints view!"));
  EXPECT_THAT(pause->calls, ElementsAre("Pause"));
  ASSERT_TRUE(screen.Visible());
  EXPECT_EQ(screen.SelectedModule(), &Get<Hints::HintPuzleModule>("UI/Hints/PuzlePane"));
  EXPECT_TRUE(Active("UI/Hints/PuzlePane"));
  EXPECT_TRUE(log.Contains("Selected Puzle is drawer"));
  EXPECT_EQ(Get<Engine::Text>("UI/Hints/PuzlePane/Description/Text").GetText(), "A locked drawer.");
  EXPECT_TRUE(Active("UI/Hints/PuzlePane/Description/Unlock"));
  // The drawer needs the knife and the window: both in the linked section, the third holder hidden.
  EXPECT_TRUE(Active("UI/Hints/PuzlePane/Linked/H1"));
  EXPECT_FALSE(Active("UI/Hints/PuzlePane/Linked/H2"));
  EXPECT_EQ(Get<Engine::Image>("UI/Hints/PuzlePane/Linked/H0").Sprite().Name(), "knife_icon");
  EXPECT_EQ(Get<Engine::Image>("UI/Hints/PuzlePane/Locations/H0").Sprite().Name(), "kitchen_icon");

  Press("UI/Hints/PuzlePane/Description/Unlock");
  EXPECT_THAT(audio->played, ElementsAre("Unlock"));
  EXPECT_FALSE(Active("UI/Hints/PuzlePane/Description/Unlock"));
  // Read while the screen is still open, so the press itself must have saved the record and not
  // the close. The text matches only while the name comes straight before its info and dscUnlocked
  // is the first field in it.
  EXPECT_THAT(Stored(), HasSubstr(R"({"puzleName":"drawer","info":{"dscUnlocked":true)"));

  Press("UI/Hints/Close");
  // No time is stepped after the press: the caller's wait ends and the game resumes at once, while
  // the screen gets another half second to disappear.
  EXPECT_TRUE(opened.IsCompletedSuccessfully());
  EXPECT_THAT(pause->calls, ElementsAre("Pause", "Continue"));
  StepSeconds(0.5);
  EXPECT_FALSE(screen.Visible());
}

// Each show refreshes the sections. If a refresh added one more handler to the unlock button, the
// fourth show would leave four of them, and one press would play four sounds and raise four dirty
// events.
TEST_F(HintsScreenTest, a_locked_section_refreshed_several_times_unlocks_once) {
  for (int i = 0; i < 3; ++i) {
    Open();
    Press("UI/Hints/Close");
    StepSeconds(0.5);
  }
  // Attached after the three rounds, so only the presses below are counted.
  int dirty = 0;
  Get<Hints::HintPuzleModule>("UI/Hints/PuzlePane").OnGetDirtyEvent.AddForever([&] { ++dirty; });
  Open();
  Press("UI/Hints/PuzlePane/Description/Unlock");
  // The first press has hidden the button, but a press by path still addresses it; the sound and
  // the dirty count must both stay at one.
  Press("UI/Hints/PuzlePane/Description/Unlock");
  EXPECT_THAT(audio->played, ElementsAre("Unlock"));
  EXPECT_EQ(dirty, 1);
}

TEST_F(HintsScreenTest, opened_from_the_menus_it_neither_pauses_nor_resumes) {
  // The flag stays off through the close as well, so a Continue without its Pause would also fail
  // the empty check.
  settings->SetIsPlaying(false);
  Open();
  Press("UI/Hints/Close");
  EXPECT_TRUE(pause->calls.empty());
}

TEST_F(HintsScreenTest, only_entries_of_the_tab_in_front_select_and_linked_elements_switch_tabs) {
  Open();
  Press("UI/Hints/Tabs/Items");
  EXPECT_EQ(screen.SelectedItem(), &PuzleEntry(0));  // a tab alone changes nothing
  PuzleEntry(1).Select();                            // the puzzle tab is behind
  EXPECT_EQ(screen.SelectedItem(), &PuzleEntry(0));

  ItemEntry(0).Select();
  EXPECT_EQ(screen.SelectedItem(), &ItemEntry(0));
  // The module follows the kind of the selected entry: an item brings the item pane, a puzzle the
  // puzzle pane.
  EXPECT_EQ(screen.SelectedModule(), &Get<Hints::HintItemModule>("UI/Hints/ItemPane"));
  EXPECT_EQ(Get<Engine::Text>("UI/Hints/ItemPane/Description/Text").GetText(), "A sharp knife.");
  EXPECT_EQ(Get<Engine::Image>("UI/Hints/Character").Sprite().Name(), "hero_portrait");
  // The holders are fixed slots: the knife fills two of them, so the second is active and the
  // third hidden.
  EXPECT_TRUE(Active("UI/Hints/ItemPane/Locations/H1"));
  EXPECT_FALSE(Active("UI/Hints/ItemPane/Locations/H2"));
  EXPECT_TRUE(Active("UI/Hints/ItemPane/Cheat"));  // the knife has cheats

  // The knife's linked puzzle is the drawer: pressing it goes back to the puzzle tab 100 ms later.
  Press("UI/Hints/ItemPane/Linked/Unlock");
  Press("UI/Hints/ItemPane/Linked/H0");
  // Checked with no step in between, which shows that the switch is delayed; 0.15 s then passes
  // the 100 ms with 50 ms to spare.
  EXPECT_EQ(screen.SelectedItem(), &ItemEntry(0));
  StepSeconds(0.15);
  EXPECT_TRUE(log.Contains("Select puzle drawer"));
  EXPECT_EQ(screen.SelectedItem(), &PuzleEntry(0));
  EXPECT_EQ(screen.SelectedModule(), &Get<Hints::HintPuzleModule>("UI/Hints/PuzlePane"));

  // The rope has no cheats, no locations and no puzzle needing it.
  Press("UI/Hints/Tabs/Items");
  // The link left the puzzle tab in front, and an entry behind does not select, so the items tab
  // had to be pressed again first.
  ItemEntry(1).Select();
  EXPECT_FALSE(Active("UI/Hints/ItemPane/Cheat"));
  EXPECT_FALSE(Active("UI/Hints/ItemPane/Radar"));
  // A section with nothing to list disappears as a whole, instead of staying there locked with an
  // unlock button.
  EXPECT_FALSE(Active("UI/Hints/ItemPane/Locations"));
  EXPECT_FALSE(Active("UI/Hints/ItemPane/Linked"));
  EXPECT_TRUE(Active("UI/Hints/ItemPane/Description"));
}

// A 300-unit list in a 100-unit view, scrolled to its top: the drawer's entry, 50 above the list's
// middle, lies 50 below the view's middle, so centring it moves the position by 50 / 200.
TEST_F(HintsScreenTest, a_linked_puzzle_is_scrolled_to_the_middle_of_its_list) {
  Get<Engine::RectTransform>("UI/Hints/Puzles/Viewport/Content").SetSizeDelta({200, 300});
  auto* entry = PuzleEntry(0).gameObject().GetComponent<Engine::RectTransform>();
  ASSERT_NE(entry, nullptr);
  // With both anchors in the centre the anchored position counts from the middle of the list, so
  // {0, 50} means 50 units above it.
  entry->SetAnchorMin({0.5f, 0.5f});
  entry->SetAnchorMax({0.5f, 0.5f});
  entry->SetAnchoredPosition({0, 50});
  auto& list = Get<Engine::ScrollRect>("UI/Hints/Puzles");
  Open();
  Press("UI/Hints/Tabs/Items");
  ItemEntry(0).Select();
  // Set after the opening and the selection, so that neither can move the list away from the start
  // the expected value is worked out from.
  list.SetNormalizedPosition({0.0f, 1.0f});
  Press("UI/Hints/ItemPane/Linked/Unlock");
  Press("UI/Hints/ItemPane/Linked/H0");
  StepSeconds(0.15);
  ASSERT_EQ(screen.SelectedItem(), &PuzleEntry(0));
  // The position runs from 0 at the bottom to 1 at the top over 300 - 100 = 200 units of travel.
  // The entry lies 150 - 50 = 100 units below the list's top, so the view has to begin at 100 - 50
  // = 50, and 1 - 50 / 200 = 0.75.
  EXPECT_NEAR(list.VerticalNormalizedPosition(), 0.75f, 1e-4);
}

TEST_F(HintsScreenTest, a_solve_it_request_hides_the_screen_then_asks_and_then_resumes) {
  Listen();
  Open();
  int closing = 0;
  screen.OnCloseHintsViewActionBegin.AddForever([&] { ++closing; });
  Press("UI/Hints/PuzlePane/Cheat/Unlock");  // nothing blocks the drawer's solve-it yet
  EXPECT_FALSE(Active("UI/Hints/PuzlePane/Cheat/Unlock"));
  Press("UI/Hints/PuzlePane/Cheat/Use");
  // The press only begins the close. The request is held back until the screen has gone, so the
  // list is still empty here and filled after the steps.
  EXPECT_EQ(closing, 1);
  EXPECT_TRUE(requests.empty());
  StepSeconds(0.5);
  EXPECT_THAT(requests, ElementsAre("Cheat drawer"));
  EXPECT_FALSE(screen.Visible());
  // A close started by a request also ends the service's wait, so the one Pause is matched by one
  // Continue.
  EXPECT_THAT(pause->calls, ElementsAre("Pause", "Continue"));

  // Once the drawer is open its solve-it button answers with the popup instead.
  events->GetCheckableEvent("DrawerOpen")->Achieve();
  Open();
  // The section was unlocked in the first half and stays so, which is why Use can be pressed
  // without another unlock.
  Press("UI/Hints/PuzlePane/Cheat/Use");
  EXPECT_THAT(popup->messages, ElementsAre("cheat_blocked / popup_ui_button_accept"));
  // Still the one request from the first half: a blocked press asks for nothing.
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(HintsScreenTest, radars_unlock_under_their_events_switch_on_after_300_ms_and_every_refresh_switches_them_off) {
  Listen();
  Open();
  Press("UI/Hints/PuzlePane/Radar/Unlock");
  EXPECT_THAT(popup->messages, ElementsAre("radar_blocked / popup_ui_button_accept"));  // DrawerSeen missing
  EXPECT_FALSE(Active("UI/Hints/PuzlePane/Radar/Check"));

  // The event comes while the screen is open, and the same button then works without a new show,
  // so the condition is read at the press.
  events->GetCheckableEvent("DrawerSeen")->Achieve();
  Press("UI/Hints/PuzlePane/Radar/Unlock");
  // Listening began before the show, so this also proves that a refresh with both radars locked
  // sends nothing. The single off comes from the unlock; the on has to wait for the delay.
  EXPECT_THAT(requests, ElementsAre("Radar drawer off"));
  EXPECT_TRUE(Active("UI/Hints/PuzlePane/Radar/Check"));
  StepSeconds(0.35);
  EXPECT_THAT(requests, ElementsAre("Radar drawer off", "Radar drawer on"));
  EXPECT_TRUE(settings->RadarEnable());
  EXPECT_TRUE(Get<UI::Widgets::CustomCheckboxWidget>("UI/Hints/PuzlePane/Radar/Check").GetBool());

  // Unlocking the advanced radar stops the basic one, then switches itself on.
  requests.clear();
  Press("UI/Hints/PuzlePane/Advanced/Unlock");
  StepSeconds(0.35);
  // The basic radar goes off first, then the advanced one runs through the same pair, off at the
  // unlock and on after the delay. Afterwards only the advanced switch is set.
  EXPECT_THAT(requests, ElementsAre("Radar drawer off", "Advanced drawer off", "Advanced drawer on"));
  EXPECT_FALSE(settings->RadarEnable());
  EXPECT_TRUE(settings->AdvancedRadarEnable());

  // Showing the screen again refreshes the element, which switches both radars off.
  Press("UI/Hints/Close");
  StepSeconds(0.5);
  requests.clear();
  Open();
  // The list was cleared after the close, so both requests come from the new show. The basic radar
  // gets its off although it was off already: the refresh sends one for an unlocked radar whatever
  // its state.
  EXPECT_THAT(requests, ElementsAre("Radar drawer off", "Advanced drawer off"));
  EXPECT_FALSE(settings->AdvancedRadarEnable());
  // Switching off leaves the unlocks alone; both are still in the stored record.
  EXPECT_THAT(Stored(), HasSubstr(R"("radar1Unlocked":true,"radar2Unlocked":true)"));
}

TEST_F(HintsScreenTest, the_radar_of_another_characters_element_unlocks_but_does_not_switch_on) {
  Listen();
  Open();
  // This event is what the knife's radar needs to unlock; the one for its character is still
  // missing.
  events->GetCheckableEvent("KnifeFound")->Achieve();
  Press("UI/Hints/Tabs/Items");
  ItemEntry(0).Select();
  Press("UI/Hints/ItemPane/Radar/Unlock");
  StepSeconds(0.35);
  EXPECT_THAT(popup->messages, ElementsAre("ingame_msg_character_block / popup_ui_button_accept"));
  EXPECT_FALSE(Get<UI::Widgets::CustomCheckboxWidget>("UI/Hints/ItemPane/Radar/Check").GetBool());
  // Only the off sent by the unlock is there. The switch-on that follows was refused with the
  // popup, and the checkbox stayed clear.
  EXPECT_THAT(requests, ElementsAre("Radar knife off"));

  events->GetCheckableEvent("PlayingHero")->Achieve();
  Press("UI/Hints/ItemPane/Radar/Check");
  // No time is stepped: a press on the checkbox acts at once, and the 300 ms belong to the
  // switch-on after an unlock.
  EXPECT_THAT(requests, ElementsAre("Radar knife off", "Radar knife on"));
  Press("UI/Hints/ItemPane/Radar/Check");
  EXPECT_THAT(requests, ElementsAre("Radar knife off", "Radar knife on", "Radar knife off"));
}

TEST_F(HintsScreenTest, an_entry_completes_once_its_description_locations_and_linked_elements_are_unlocked) {
  Open();
  Press("UI/Hints/PuzlePane/Description/Unlock");
  Press("UI/Hints/PuzlePane/Locations/Unlock");
  // Two of the three sections are open, which is not enough. ActiveSelf reads the mark's own
  // state, whether or not the list around it is shown.
  EXPECT_FALSE(PuzleEntry(0).gameObject().transform().Find("Completed")->gameObject().ActiveSelf());
  Press("UI/Hints/PuzlePane/Linked/Unlock");
  // The solve-it and radar sections are still locked, so they do not count towards completion.
  EXPECT_TRUE(PuzleEntry(0).gameObject().transform().Find("Completed")->gameObject().ActiveSelf());
}

// What a run unlocks is read back by the next one: sections show unlocked, entries completed.
class HintsScreenSecondRunTest : public HintsScreenTest {
 public:
  // The window is stored before the drawer, the reverse of the catalogue. Records matched by
  // position instead of by name would give the drawer the window's open locations and fail the
  // last check below.
  HintsScreenSecondRunTest()
      : HintsScreenTest("assets/Catalogue.json",
                        R"({"Items":[],"Puzles":[{"puzleName":"window","info":{"dscUnlocked":true,"locUnlocked":true,)"
                        R"("itemsUnlocked":false,"cheaterUnlocked":false,"radar1Unlocked":false,"radar2Unlocked":false}},)"
                        R"({"puzleName":"drawer","info":{"dscUnlocked":true,"locUnlocked":false,"itemsUnlocked":false,)"
                        R"("cheaterUnlocked":false,"radar1Unlocked":false,"radar2Unlocked":false}}]})") {}
};

TEST_F(HintsScreenSecondRunTest, the_stored_record_shows_its_unlocks_and_completed_entries) {
  // Read before any show, so the marks are set while the stored data is loaded. The window counts
  // as completed although its itemsUnlocked is false, a flag that holds the drawer back.
  EXPECT_TRUE(PuzleEntry(1).gameObject().transform().Find("Completed")->gameObject().ActiveSelf());
  EXPECT_FALSE(PuzleEntry(0).gameObject().transform().Find("Completed")->gameObject().ActiveSelf());
  Open();
  EXPECT_FALSE(Active("UI/Hints/PuzlePane/Description/Unlock"));
  EXPECT_TRUE(Active("UI/Hints/PuzlePane/Locations/Unlock"));
}

// An empty puzzle list selects nothing at first instead of reading a first entry that is not there.
class HintsScreenWithoutPuzzlesTest : public HintsScreenTest {
 public:
  HintsScreenWithoutPuzzlesTest() : HintsScreenTest("assets/Empty.json") {}
};

TEST_F(HintsScreenWithoutPuzzlesTest, it_opens_on_an_empty_puzzle_list_and_shows_an_item_once_pressed) {
  EXPECT_EQ(screen.SelectedItem(), nullptr);
  Open();
  ASSERT_TRUE(screen.Visible());
  // With nothing selected there is no pane to fill, yet the show itself still has to finish.
  EXPECT_EQ(screen.SelectedModule(), nullptr);
  Press("UI/Hints/Tabs/Items");
  ItemEntry(0).Select();
  EXPECT_EQ(Get<Engine::Text>("UI/Hints/ItemPane/Description/Text").GetText(), "A long rope.");
}

}  // namespace
}  // namespace Orvalis::Views
