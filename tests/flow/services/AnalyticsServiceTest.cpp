// Analytics service: events sent to the platform sink, the optional record and its JSON form in
// the developer log, and the view component's show and hide events.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "flow/FlowSceneTest.h"
#include "core/ServiceDoubles.h"
#include "core/data/ISettings.h"
#include "core/services/IPauseController.h"
#include "core/views/View.h"
#include "flow/services/analytics/AnalyticsService.h"
#include "flow/services/analytics/SendAnalyticsEvents_View.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenSystem.h"
#include "support/TempFolder.h"

namespace Orvalis::Analytics {
namespace {

using Engine::CancellationToken;

// The parameters the main sequence sends with "ClickStartGame".
AnalyticsParameters ClickStartGameParameters() {
  // Each value spells out its type, so the kind of parameter stored does not depend on how a bare
  // literal would convert.
  return {{"GameMode", std::string("Easy")},
          {"WithTraps", false},
          {"Subtitles", true},
          {"SkipIntro", false},
          {"Language", std::int32_t{2}}};
}

// Members are constructed in declaration order and destroyed in reverse: the folder must exist
// before the sink whose file lies in it, and the sink must outlive the scope that refers to it.
class AnalyticsServiceTest : public Testing::FlowSceneTest {
 public:
  Engine::Testing::TempFolder data;
  Engine::AnalyticsSink sink{data / "analytics.jsonl"};
  Engine::Analytics::Scope scope{sink};

  // The flag is spliced in as a bare true or false, without quotes, so that the scene data holds a
  // JSON boolean and not a string.
  AnalyticsService& Service(bool eventsToJson) {
    Build(std::string(R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyticsService", "eventsToJson": )") +
          (eventsToJson ? "true" : "false") + "}]}]}");
    return At<AnalyticsService>("Analytics");
  }
  // Reads the sink's file back from disk, one JSON document per line in the order written. A blank
  // or malformed line makes parse throw, which fails the calling test.
  std::vector<nlohmann::json> Sent() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(sink.File());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(AnalyticsServiceTest, without_events_to_json_nothing_is_recorded_and_events_are_still_sent) {
  AnalyticsService& analytics = Service(false);
  analytics.SimpleEvent("StartSession");
  analytics.CustomEvent("ClickStartGame", ClickStartGameParameters());
  EXPECT_FALSE(analytics.JsonAnalytycs().has_value());
  // Clearing first means the check below sees only what DebugJSON itself writes, not lines logged
  // while the scene was built or the events were sent.
  log.Clear();
  analytics.DebugJSON();
  EXPECT_TRUE(log.Lines().empty()) << log.Text();

  const std::vector<nlohmann::json> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["event"], "StartSession");
  // A simple event still carries a "parameters" key, holding an empty array.
  EXPECT_EQ(sent[0]["parameters"], nlohmann::json::array());
  EXPECT_EQ(sent[1]["event"], "ClickStartGame");
  // JSON arrays compare element by element, so the order of the parameters matters too. Booleans
  // and numbers keep their JSON type on the way to the sink, unlike in the text record checked by
  // the next test.
  const nlohmann::json expected = nlohmann::json::parse(R"([{"name": "GameMode", "value": "Easy"},
      {"name": "WithTraps", "value": false}, {"name": "Subtitles", "value": true},
      {"name": "SkipIntro", "value": false}, {"name": "Language", "value": 2}])");
  EXPECT_EQ(sent[1]["parameters"], expected);
}

TEST_F(AnalyticsServiceTest, with_events_to_json_the_record_keeps_every_event_in_order_as_text) {
  AnalyticsService& analytics = Service(true);
  // Turning the option on does not create the record by itself; the optional is still empty until
  // an event arrives.
  EXPECT_FALSE(analytics.JsonAnalytycs().has_value());
  analytics.SimpleEvent("StartSession");
  analytics.CustomEvent("ClickStartGame", ClickStartGameParameters());
  // 0.25 is exact in binary floating point, so its text form has no rounding digits to allow for.
  // The negative integer checks that the sign survives.
  analytics.CustomEvent("Ratio", {{"Value", 0.25f}, {"Negative", std::int32_t{-3}}});
  log.Clear();
  analytics.DebugJSON();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Info);
  // The whole record is one log line. Every value has become a string, with booleans written as
  // "True" and "False", and the event without parameters keeps an empty "events" list. The raw
  // literals below are joined into one string by the compiler.
  EXPECT_EQ(log.Lines()[0].text,
            R"(Analytics={"AllEvents":[{"eventName":"StartSession","events":[]},)"
            R"({"eventName":"ClickStartGame","events":[{"parameterName":"GameMode","value":"Easy"},)"
            R"({"parameterName":"WithTraps","value":"False"},{"parameterName":"Subtitles","value":"True"},)"
            R"({"parameterName":"SkipIntro","value":"False"},{"parameterName":"Language","value":"2"}]},)"
            R"({"eventName":"Ratio","events":[{"parameterName":"Value","value":"0.25"},)"
            R"({"parameterName":"Negative","value":"-3"}]}]})");
  // Recording comes on top of sending: all three events reached the sink as well.
  EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(AnalyticsServiceTest, debug_json_before_any_event_writes_an_empty_record) {
  AnalyticsService& analytics = Service(true);
  // No event has been sent, yet the output is a well-formed record with an empty list, so
  // DebugJSON copes with a record that has not been started.
  analytics.DebugJSON();
  EXPECT_TRUE(log.Contains(R"(Analytics={"AllEvents":[]})")) << log.Text();
}

// Records what is sent.
class RecordingAnalytics final : public IAnalyticsService {
 public:
  // Both kinds of event land in this one list, by name only, so their relative order is kept and
  // the parameters are dropped.
  std::vector<std::string> events;
  void CustomEvent(const std::string& eventName, const AnalyticsParameters&) override { events.push_back(eventName); }
  void SimpleEvent(const std::string& eventName) override { events.push_back(eventName); }
};

class SendAnalyticsEventsViewTest : public Testing::FlowSceneTest {
 public:
  Engine::TweenSystem tweens{runtime};  // views fade
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<Testing::FakePauseController> pause = std::make_shared<Testing::FakePauseController>();

  SendAnalyticsEventsViewTest() {
    // The bindings are made before Build so that they are in place when the scene's components are
    // created. The fixture keeps its own shared pointers to the same objects, which is how the
    // tests read what was sent.
    container.Bind<IAnalyticsService>().FromInstance(std::shared_ptr<IAnalyticsService>(analytics));
    container.Bind<Game::IPauseController>().FromInstance(std::shared_ptr<Game::IPauseController>(pause));
    Build(R"({"objects": [
      {"name": "Pause", "components": [{"type": "CanvasGroup"}, {"type": "GameView"},
                                       {"type": "SendAnalyticsEvents_View", "viewName": "Pause"}]},
      {"name": "Muted", "components": [{"type": "CanvasGroup"}, {"type": "GameView"},
                                       {"type": "SendAnalyticsEvents_View", "viewName": "Muted", "isEnabled": false}]},
      {"name": "NoView", "components": [{"type": "SendAnalyticsEvents_View", "viewName": "NoView"}]}
    ]})");
    Step();  // the views start hidden
  }
  Views::View& ViewAt(std::string_view name) { return At<Views::View>(name); }
  // Shows or hides over the default 0.2 s fade and lets it end.
  void Show(std::string_view name) {
    // The token is never cancelled, so the fade runs to its end. Forget lets go of the task, and
    // the 0.5 s stepped next is what carries the 0.2 s fade through.
    ViewAt(name).Show(CancellationToken()).Forget();
    StepSeconds(0.5);
  }
  void Hide(std::string_view name) {
    ViewAt(name).Hide(CancellationToken()).Forget();
    StepSeconds(0.5);
  }
};

TEST_F(SendAnalyticsEventsViewTest, reports_each_real_show_and_hide_of_its_view) {
  // The views were already put into their hidden state by the constructor's step, and that did not
  // count as a hide to report.
  EXPECT_TRUE(analytics->events.empty());
  Show("Pause");
  Show("Pause");  // already visible: no OnShow, nothing sent
  Hide("Pause");
  Show("Pause");
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"ShowView_Pause", "HideView_Pause", "ShowView_Pause"}));
}

TEST_F(SendAnalyticsEventsViewTest, sends_nothing_when_disabled_without_a_view_or_once_destroyed) {
  // The "Muted" view itself shows and hides normally; only its reporting component has isEnabled
  // set to false in the scene data.
  Show("Muted");
  Hide("Muted");
  EXPECT_TRUE(analytics->events.empty());

  // "NoView" has no view to follow: it was created and started without reporting anything.

  // Destroyed, the component stops reporting although its view lives on.
  Engine::Destroy(At<SendAnalyticsEvents_View>("Pause"));
  Step();
  Show("Pause");
  EXPECT_TRUE(analytics->events.empty());
}

}  // namespace
}  // namespace Orvalis::Analytics
