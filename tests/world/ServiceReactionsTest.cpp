// Reactions to checkable events that reach services: sounds following a transform, the message
// view, analytics events written to the run's analytics.jsonl, and store review requests.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/data/Settings.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "flow/services/analytics/AnalyticsService.h"
#include "flow/services/easter_eggs/EasterEggsManager.h"
#include "flow/services/review/IInAppReviewManager.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/core/Transform.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"
#include "world/PuzzleDoubles.h"
#include "world/puzzles/reactions/ServiceReactions.h"

namespace Orvalis::Testing {
namespace {

// Counts the requests instead of showing anything, so a test can tell a single request from a
// repeated one.
class CountingReview final : public Rate::IInAppReviewManager {
 public:
  int shown = 0;
  void Initialize() override {}
  void Show() override { ++shown; }
};

// A test loads reactions as JSON, raises events by name through the shared provider, and reads the
// effect from a double or, for analytics, from the file the sink wrote. The doubles are members,
// so each test starts with fresh ones.
struct ServiceReactionsTest : Engine::Testing::SceneTest {
  // The order of these three members matters: the sink's path is built from the folder and the
  // scope takes the sink. Destruction runs the other way, so the folder goes after the sink that
  // writes into it.
  Engine::Testing::TempFolder data;
  Engine::AnalyticsSink sink{data / "analytics.jsonl"};
  Engine::Analytics::Scope scope{sink};
  CheckableEvents::CheckableEventsProvider events;
  FakeAudioProvider audio;
  FakeCanvasRoot canvas;
  FakeLocalization localization;
  Utils::MainCancellationTokenProvider tokens;
  Data::Settings settings;
  CountingReview review;
  // Member initialisers run before the constructor's body, so this service is created before the
  // bindings below exist.
  Analytics::AnalyticsService& analytics = Add<Analytics::AnalyticsService>();
  Engine::Scene* level = nullptr;

  ServiceReactionsTest() {
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(audio);
    services.Bind<Views::ICanvasRoot>().FromInstance(canvas);
    services.Bind<Game::ILocalizationService>().FromInstance(localization);
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    services.Bind<Data::ISettings>().FromInstance(settings);
    services.Bind<Rate::IInAppReviewManager>().FromInstance(review);
    services.Bind<Analytics::IAnalyticsService>().FromInstance(analytics);
  }
  // Takes the objects as comma-separated JSON without the enclosing brackets. The step afterwards
  // lets the components start before a test raises its first event.
  void Load(const std::string& objects) {
    level = &LoadSceneJson(R"({"objects": [)" + objects + "]}");
    Step();
  }
  // Reactions are reached by event name alone: the name given here must equal the eventToCheckName
  // in the JSON.
  void Achieve(const std::string& name) { events.GetCheckableEvent(name)->Achieve(); }
  void Fail(const std::string& name) { events.GetCheckableEvent(name)->Fail(); }
  // Reads the whole file again on each call, one JSON object per line. A file that cannot be
  // opened gives an empty list, while a line that is not valid JSON makes parse throw.
  std::vector<nlohmann::json> Sent() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(sink.File());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(ServiceReactionsTest, sounds_play_on_start_follow_their_transform_and_an_inverse_one_plays_on_fail) {
  // All three react to the same event. Radio plays on achieve and stops on fail, Alarm is inverted
  // and does the opposite, and Fan starts its sound on achieve.
  Load(R"({"name": "Radio", "components": [{"type": "PlayOrStopSoundOnAchieveOrFailCheckableEvent", "soundName": "Song",
            "eventToCheckName": "Power", "playOnStart": true}]},
          {"name": "Alarm", "components": [{"type": "PlayOrStopSoundOnAchieveOrFailCheckableEvent", "soundName": "Siren",
            "eventToCheckName": "Power", "inverseEnabled": true}]},
          {"name": "Fan", "components": [{"type": "PlaySoundAndFollowOnAchieveCheckableEvent", "soundName": "Hum",
            "eventToCheckName": "Power"}]})");
  Engine::Transform& radio = level->GetRootGameObjects()[0]->transform();
  Engine::Transform& alarm = level->GetRootGameObjects()[1]->transform();
  // Radio is the one object with playOnStart, so its song is the single entry after loading.
  EXPECT_EQ(audio.followed, (std::vector<std::string>{"Song"})) << "before any raise";
  Fail("Power");
  EXPECT_EQ(audio.followed, (std::vector<std::string>{"Song", "Siren"}));
  EXPECT_EQ(audio.stoppedAllOf.front(), &radio);
  // Cleared so that front() below is the first stop caused by the achieve, not the one left by the
  // fail.
  audio.stoppedAllOf.clear();
  // The sound name is replaced before Fan has played, so "Hum" from the JSON must not turn up in
  // the list.
  level->GetRootGameObjects()[2]->GetComponent<PlaySoundAndFollowOnAchieveCheckableEvent>()->SetStringValue("Buzz");
  Achieve("Power");
  EXPECT_EQ(audio.followed, (std::vector<std::string>{"Song", "Siren", "Song", "Buzz"}));
  // An assertion that ends the test, because front() on an empty vector is undefined.
  ASSERT_FALSE(audio.stoppedAllOf.empty());
  EXPECT_EQ(audio.stoppedAllOf.front(), &alarm);
}

TEST_F(ServiceReactionsTest, the_text_shows_on_every_achieve_in_the_views_own_colour) {
  // The component holds the key "door_msg"; the view must receive the text found under it, not the
  // key.
  localization.texts["door_msg"] = "The door is open";
  Load(R"({"name": "Message", "components": [{"type": "RecordingMessageView"}]},
          {"name": "Text", "components": [{"type": "ShowTextOnAchieveCheckableEvent", "messageText": "door_msg",
            "eventToCheckName": "Door"}]})");
  auto* message = level->GetRootGameObjects()[0]->GetComponent<RecordingMessageView>();
  // The canvas has no views yet, so this achieve has nowhere to show its text. It is not made up
  // for later: the three achieves give two texts.
  Achieve("Door");
  EXPECT_TRUE(message->shown.empty()) << "no message view on the canvas";
  canvas.views.emplace_back(message);
  Achieve("Door");
  Achieve("Door");
  EXPECT_EQ(message->Texts(), (std::vector<std::string>{"The door is open", "The door is open"}));
  // The reaction hands over a colour with all four parts at zero, alpha included; this is the
  // value that goes with the view's own colour in the test's name.
  EXPECT_EQ(message->shown[0].color, (Engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(ServiceReactionsTest, analytics_events_reach_the_runs_file_once_by_default_and_every_time_without_send_once) {
  // Set before any event is raised, because both values are expected back as the GameMode and
  // Lifes parameters of the lines sent.
  settings.SetDifficultyMode(Data::DifficultyMode::Hard);
  settings.SetCurrentGameLifes(1);
  // Four reactions share the event "Safe": one with the default sendOnce, one with it switched
  // off, one without an analytics name, which must send nothing, and one for a puzzle.
  Load(R"({"name": "Once", "components": [{"type": "SendAnalyticsEventOnAchieveCheckableEvent", "eventToCheckName": "Safe",
            "analyticsEventName": "SafeOpened"}]},
          {"name": "Every", "components": [{"type": "SendAnalyticsEventOnAchieveCheckableEvent", "eventToCheckName": "Safe",
            "analyticsEventName": "SafeTouched", "sendOnce": false}]},
          {"name": "Nameless", "components": [{"type": "SendAnalyticsEventOnAchieveCheckableEvent", "eventToCheckName": "Safe"}]},
          {"name": "Puzzle", "components": [{"type": "SendPuzleAnalyticsEventOnAchieveCheckableEvent", "eventToCheckName": "Safe",
            "puzzleName": "puzle_safe"}]})");
  // The first achieve writes SafeOpened, SafeTouched and PuzzleCompleted, in the order of the
  // objects. The fail writes nothing, and the second achieve adds just SafeTouched, so four lines
  // are expected.
  Achieve("Safe");
  Fail("Safe");
  Achieve("Safe");
  const auto sent = Sent();
  std::vector<std::string> names;
  for (const auto& line : sent) names.push_back(line["event"]);
  EXPECT_EQ(names, (std::vector<std::string>{"SafeOpened", "SafeTouched", "PuzzleCompleted", "SafeTouched"}));
  // JSON arrays compare element by element, so the order of the parameters is checked as well as
  // their values.
  EXPECT_EQ(sent[0]["parameters"], nlohmann::json::parse(R"([{"name": "GameMode", "value": "Hard"}, {"name": "Lifes", "value": 1}])"));
  // The puzzle's own parameter comes first, ahead of the two shared ones.
  EXPECT_EQ(sent[2]["parameters"], nlohmann::json::parse(R"([{"name": "PuzzleName", "value": "puzle_safe"},
      {"name": "GameMode", "value": "Hard"}, {"name": "Lifes", "value": 1}])"));
}

TEST_F(ServiceReactionsTest, the_review_of_any_listed_event_is_asked_once_and_the_plain_one_on_every_achieve) {
  Load(R"({"name": "Any", "components": [{"type": "ShowInAppReviewOnAchieveAnyCheckableEvent", "eventsToCheckName": ["A", "B"]}]},
          {"name": "Each", "components": [{"type": "ShowInAppReviewOnAchieveCheckableEvent", "eventToCheckName": "C"}]})");
  // "B" is second in the list of names, so this shows that any listed event will do. The later "A"
  // and "B" must not ask again, whichever of them came first.
  Achieve("B");
  Achieve("A");
  Achieve("B");
  EXPECT_EQ(review.shown, 1);
  Achieve("C");
  Achieve("C");
  // The counter runs on from the first half: one request for the listed events plus two for "C"
  // makes 3.
  EXPECT_EQ(review.shown, 3);
}

TEST_F(ServiceReactionsTest, a_recognised_name_shows_its_channel_and_a_destroyed_reaction_leaves_no_handler_on_the_manager) {
  // The {0} is where the channel's name goes, so the finished text shows which name was passed on.
  localization.texts["hello_msg"] = "Hello {0}!";
  Load(R"({"name": "Message", "components": [{"type": "RecordingMessageView"}]},
          {"name": "Eggs", "components": [{"type": "EasterEggsManager", "easterEggs": [{"channelKey": "ana", "channelName": "Ana Plays"}]}]},
          {"name": "Hello", "components": [{"type": "ShowYoutuberTextOnAchieveCheckableEvent", "msg_key": "hello_msg"}]})");
  const auto roots = level->GetRootGameObjects();
  auto* message = roots[0]->GetComponent<RecordingMessageView>();
  canvas.views.emplace_back(message);
  auto& eggs = *roots[1]->GetComponent<Data::EasterEggsManager>();
  // This name matches no channelKey and must show nothing; the single text expected below belongs
  // to the next call.
  eggs.OnIntroduceName("Nobody");
  // The key in the JSON is "ana", so upper case has to match too. The text carries the
  // channelName, "Ana Plays", not the name as it was typed.
  eggs.OnIntroduceName("ANA");
  EXPECT_EQ(message->Texts(), (std::vector<std::string>{"Hello Ana Plays!"}));
  // Only the reaction is destroyed; the manager stays alive, so its two signals can still be asked
  // for listeners. The step gives the destruction a frame to finish.
  Engine::Destroy(*roots[2]);
  Step();
  EXPECT_FALSE(eggs.OnActivateYoutuberSuccess.HasListeners());
  EXPECT_FALSE(eggs.OnActivateYoutuberFail.HasListeners());
  // This name was recognised a moment ago, so a count still at 1 shows that the destroyed reaction
  // no longer answers.
  eggs.OnIntroduceName("ana");
  EXPECT_EQ(message->shown.size(), 1u);
}

}  // namespace
}  // namespace Orvalis::Testing
