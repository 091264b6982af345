// Trigger zones with real physics: the player's capsule walks into a hint zone of the zone graph
// and out again; the zone's conditions, its controllers and their consequences (the puzzle's hint
// button with its rewarded video and description, the hint event, the exit analytics and an
// object switched off) answer once per entry and exit.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/data/HintSaveData.h"
#include "core/data/IHintDataSaveLoad.h"
#include "core/data/IHintsMediator.h"
#include "core/data/Settings.h"
#include "core/scriptables/IAssetData.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "flow/FlowDoubles.h"
#include "flow/services/ads/IAdsService.h"
#include "platform/physics/PhysicsScene.h"
#include "support/TempFolder.h"
#include "world/PuzzleDoubles.h"

namespace Orvalis::Testing {
namespace {

// The hint record of one game, in memory; every unlock counts as a save.
class MemoryHintRecord final : public Data::IHintDataSaveLoad, public Data::IHintsMediator {
 public:
  // One record stands for whichever puzzle is asked about: GetPuzle() ignores its argument, so a
  // test can lock or unlock the description here directly.
  Data::HintSavePuzleData puzle;
  int saves = 0;
  void Save() override { ++saves; }
  void Load() override {}
  void Init(Scriptables::Hints::IHintsData*) override {}
  Data::IHintSaveBaseData* GetPuzle(Scriptables::Puzles::IPuzleData*) override { return &puzle; }
  Data::IHintSaveBaseData* GetItem(Scriptables::Items::IItemData*) override { return nullptr; }
  Data::HintSaveData* CurrentData() const override { return nullptr; }
  bool IsCompleted(Views::ISelectableHintView*) override { return false; }
  void UnlockItemDescription(Scriptables::Items::IItemData*) override {}
  void UnlockPuzleDescription(Scriptables::Puzles::IPuzleData*) override {
    // One unlock shows as dscUnlocked true together with one more save, so a test can tell it from
    // a flag set by hand.
    puzle.info.dscUnlocked = true;
    Save();
  }
  // The record is its own save-load service; the cast is needed because this const method has to
  // return a mutable interface.
  Data::IHintDataSaveLoad* SaveLoad() const override { return const_cast<MemoryHintRecord*>(this); }
  Scriptables::Hints::IHintsData* Source() const override { return nullptr; }
};

// Rewarded videos that are ready or not; a shown one ends when the test says.
class ScriptedAds final : public Monetization::Ads::IAdsService {
 public:
  bool ready = true;
  std::vector<std::string> calls;
  bool RewardedVideoReady() const override { return ready; }
  bool InterstitialReady() const override { return false; }
  int DisplayedInterstitialAmount() const override { return 0; }
  int DisplayedRVAmount() const override { return 0; }
  int DisplayedInterstitialAmountLastGame() const override { return 0; }
  int DisplayedRVAmountLastGame() const override { return 0; }
  void ShowRewardedAd(const std::string& placement) override { calls.push_back("Show " + placement); }
  void ShowInterstitialAd(const std::string&, bool) override {}
  void TryShowInterstitial(const std::string&) override {}
  // The prefixes Show and Try keep the two requests apart in one list, so a test can tell a video
  // that was started from a try that was just reported.
  void TryShowRewarded(const std::string& placement) override { calls.push_back("Try " + placement); }
};

// The hint button: its shows, hides and icons.
class HintButton final : public RecordingWindow<Game::Input::IGameInputView> {
 public:
  Engine::Transform* Transform() const override { return nullptr; }
  bool Visible() const override { return true; }
  Utils::BidimensionalInput Input() const override { return {}; }
  void SetInput(Utils::BidimensionalInput) override {}
  void ChangeIcon(const std::string& icon) override { calls.push_back("Icon " + icon); }
  void ChangeText(const std::string&) override {}
  // Plays the press: the handlers of OnActionBegin answer within this call, so the tests check the
  // result without a tick.
  void ForceAction() override { OnActionBegin.Raise(); }
  void CanInteract(bool) override {}
};

// Fixture for one hint zone and its player. The constructor binds the doubles and writes the
// puzzle asset, Load() builds the level and subscribes to the hint event, and Enter() and Leave()
// move the player. A test then reads the button's calls, the hint events, the lamp and the ads'
// calls. The doubles are members, so a test can change the record or the ads in the middle of a
// visit.
struct TriggerZonesTest : Engine::Testing::PhysicsScene {
  Engine::Testing::TempFolder folder;
  CheckableEvents::CheckableEventsProvider events;
  CheckableEvents::CheckableTypedEventsProvider<Scriptables::IAssetData*> assetEvents;
  Utils::MainCancellationTokenProvider tokens;
  FakeCanvasRoot canvas;
  FakeLocalization localization;
  FakeGameRestarter restarter;
  FakeAnalyticsService analytics;
  FakeGameInputControllerManager input;
  Data::Settings settings;
  MemoryHintRecord record;
  ScriptedAds ads;
  HintButton button;
  Engine::Scene* level = nullptr;
  Engine::GameObject* player = nullptr;
  RecordingMessageView* message = nullptr;
  std::vector<std::string> hintEvents;
  Engine::Subscriptions subscriptions;

  TriggerZonesTest() {
    // The temporary folder becomes the place assets load from, so the zone's Safe.json resolves to
    // the file written next.
    loader = Engine::LevelLoader(folder.Path());
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before a level loads it.
    std::ofstream(folder / "Safe.json") << R"({"type": "PuzleDataAsset", "puzleName": "puzle_safe", "puzleDescription": "safe_dsc"})";
    localization.texts["safe_dsc"] = "Turn the wheels";
    input.scheme.hintInputView = &button;
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>>().FromInstance(assetEvents);
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    services.Bind<Views::ICanvasRoot>().FromInstance(canvas);
    services.Bind<Game::ILocalizationService>().FromInstance(localization);
    services.Bind<Game::IGameRestarter>().FromInstance(restarter);
    services.Bind<Analytics::IAnalyticsService>().FromInstance(analytics);
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(input);
    services.Bind<Data::ISettings>().FromInstance(settings);
    services.Bind<Data::IHintsMediator>().FromInstance(record);
    services.Bind<Monetization::Ads::IAdsService>().FromInstance(ads);
  }

  // A 2 m hint zone around the origin whose own gate is the event "Power" (achieved at first);
  // the player waits 10 m away.
  void Load(const std::string& zoneExtras = "") {
    // Achieved before the scene loads, so the gate is open from the start; the gating test closes
    // it afterwards.
    events.GetCheckableEvent("Power")->Achieve();
    // zoneExtras goes in after SafeZone inside the objects array, so text passed here must start
    // with a comma. Coming last, it leaves the root indices used below and in Lamp() unchanged.
    // The exit controller sits on the child Exit, which has no collider of its own, so leaving has
    // to reach it through the zone.
    level = &LoadSceneJson(R"({"objects": [
      {"name": "Player", "tag": "Player", "position": [10, 1, 0], "components": [{"type": "CharacterController"}, {"type": "ZoneDetector"}]},
      {"name": "Message", "components": [{"type": "RecordingMessageView"}]},
      {"name": "Lamp", "id": "lamp"},
      {"name": "Gate", "id": "gate", "components": [{"type": "ShowViewCheckableAchievedCondition", "eventsToCheckName": ["Power"],
        "conditionIsMetWhenAchieved": true}]},
      {"name": "SafeZone", "position": [0, 1, 0], "components": [
         {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "HintTrigger"},
         {"type": "OnTriggerEvents", "conditions": [{"ref": "gate"}]},
         {"type": "OnTriggerEnterController"},
         {"type": "ShowHintButtonOnTriggerEnterConsecuence", "puzleAsset": "Safe.json", "icon": "hint", "videoIcon": "video",
          "hintTextColor": [1, 1, 0, 1]},
         {"type": "AchieveEventTriggerEnterConsecuence", "puzleAsset": "Safe.json", "hintPuzleButtonActiveEventName": "SafeHint"}],
       "children": [{"name": "Exit", "components": [{"type": "OnTriggerExitController"},
         {"type": "DisableOnTriggerExitConsecuence", "disableObject": {"ref": "lamp"}},
         {"type": "SendAnalyticsEventOnTriggerExitConsecuence", "eventName": "LeftSafe"}]}]})" + zoneExtras + "]}");
    const auto roots = level->GetRootGameObjects();
    player = roots[0];
    player->AddComponent<PlayerBody>();
    message = roots[1]->GetComponent<RecordingMessageView>();
    // Put among the canvas's views so that the hint text has a view to reach.
    canvas.views.emplace_back(message);
    auto hint = assetEvents.GetCheckableEvent("SafeHint");
    // Achieve and fail go into one list, as + with the asset's name and as -, so a test checks
    // their order as well as their number. The name is the JSON's puzleName, puzle_safe, not the
    // file name.
    subscriptions += hint->OnAchieve.Add([this](Scriptables::IAssetData* asset) { hintEvents.push_back("+" + asset->Name()); });
    subscriptions += hint->OnFail.Add([this] { hintEvents.push_back("-"); });
    Tick();
  }
  void Enter() { MoveTo({0.0f, 1.0f, 0.0f}); }
  void Leave() { MoveTo({10.0f, 1.0f, 0.0f}); }
  // The player is placed directly inside or outside the 2 m box, with no walk between; two ticks
  // give the zone time to notice.
  void MoveTo(glm::vec3 to) {
    player->transform().SetPosition(to);
    Tick(2);
  }
  Engine::GameObject& Lamp() { return *level->GetRootGameObjects()[2]; }
};

TEST_F(TriggerZonesTest, an_entry_shows_the_button_and_marks_the_hint_and_leaving_undoes_them_and_runs_the_exit_once) {
  Load();
  Enter();
  EXPECT_EQ(button.calls, (std::vector<std::string>{"Show", "Icon video"})) << "the description is still locked";
  EXPECT_EQ(hintEvents, (std::vector<std::string>{"+puzle_safe"}));
  // Still on, since entering must not run the exit's consequences.
  EXPECT_TRUE(Lamp().ActiveSelf());
  Leave();
  EXPECT_EQ(button.calls.back(), "Hide");
  EXPECT_EQ(hintEvents, (std::vector<std::string>{"+puzle_safe", "-"}));
  EXPECT_FALSE(Lamp().ActiveSelf());
  EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"LeftSafe"}));
  Enter();
  Leave();
  EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"LeftSafe"})) << "sent on the first exit only";
  // Two rounds of + and -: the hint event repeats with the second visit, unlike the analytics
  // event.
  EXPECT_EQ(hintEvents.size(), 4u);
}

TEST_F(TriggerZonesTest, a_gated_zone_stays_silent_until_the_next_entry_and_a_gate_closing_inside_runs_the_leaving) {
  Load();
  events.GetCheckableEvent("Power")->Fail();
  Enter();
  EXPECT_TRUE(button.calls.empty());
  // The gate opens with the player already in the box, which must not count as an entry.
  events.GetCheckableEvent("Power")->Achieve();
  EXPECT_TRUE(button.calls.empty()) << "not counted inside, so the change waits for the next entry";
  Leave();
  EXPECT_TRUE(Lamp().ActiveSelf()) << "leaving a zone never entered does nothing";
  Enter();
  EXPECT_EQ(button.calls.front(), "Show");
  // The player does not move here: the closing gate alone must run the leaving, and within this
  // call, as no tick follows.
  events.GetCheckableEvent("Power")->Fail();
  EXPECT_TRUE(log.Contains("Can not trigger events, DO ON Trigger Exit!"));
  EXPECT_EQ(button.calls.back(), "Hide");
  EXPECT_FALSE(Lamp().ActiveSelf());
}

TEST_F(TriggerZonesTest, the_description_is_unlocked_by_a_rewarded_video_and_one_press_after_reentries_starts_one_video) {
  Load();
  Enter();
  events.GetCheckableEvent("Power")->Achieve();  // the gate's answer may have changed: the entry runs again
  events.GetCheckableEvent("Power")->Achieve();
  // The entry may have run again while the player stood inside, so a press handler added anew on
  // each run would ask for more than one video here.
  button.ForceAction();
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"Show ShowRewarded_PuzleDescription_Button"}));
  ads.RewardedAdResult.Raise(false);
  EXPECT_FALSE(record.puzle.info.dscUnlocked) << "closed without reward";
  // The refused video left the description locked, so this press has to ask for another one before
  // a reward can unlock it.
  button.ForceAction();
  ads.RewardedAdResult.Raise(true);
  EXPECT_TRUE(record.puzle.info.dscUnlocked);
  // Saved by the unlock alone; the video closed without reward has left no save.
  EXPECT_EQ(record.saves, 1);
  ASSERT_EQ(message->shown.size(), 1u);
  EXPECT_EQ(message->shown[0].text, "Turn the wheels");
  EXPECT_EQ(message->shown[0].seconds, 12.0f);
  EXPECT_EQ(message->shown[0].color, (Engine::Color{1, 1, 0, 1}));
  // The icon goes from video to hint while the player is still inside, without a new entry.
  EXPECT_EQ(button.calls.back(), "Icon hint");
  ads.RewardedAdResult.Raise(true);
  EXPECT_EQ(message->shown.size(), 1u) << "the result handler removed itself";
}

TEST_F(TriggerZonesTest, an_unlocked_description_shows_at_once_with_the_plain_icon_and_no_video_only_reports_the_try) {
  Load();
  // Set in the record directly, so the zone meets an unlocked puzzle with no video or save behind
  // it.
  record.puzle.info.dscUnlocked = true;
  Enter();
  EXPECT_EQ(button.calls, (std::vector<std::string>{"Show", "Icon hint"}));
  button.ForceAction();
  EXPECT_TRUE(ads.calls.empty());
  EXPECT_EQ(message->shown.size(), 1u);
  // Locked again without leaving the zone, so the press has to go by the record and the ad's
  // readiness at that moment, not by what held at the entry.
  record.puzle.info.dscUnlocked = false;
  ads.ready = false;
  button.ForceAction();
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"Try ShowRewarded_PuzleDescription_Button"}));
  EXPECT_FALSE(record.puzle.info.dscUnlocked);
}

TEST_F(TriggerZonesTest, the_end_of_a_game_sends_the_leave_for_the_current_hint_zone) {
  Load();
  Enter();
  // The player stays in the box, so the hidden button and the lamp going out come from the end of
  // the game, not from a walk out of the zone.
  restarter.EndGame();
  EXPECT_EQ(button.calls.back(), "Hide");
  EXPECT_FALSE(Lamp().ActiveSelf());
}

}  // namespace
}  // namespace Orvalis::Testing
