// Cutscene subtitles: lines shown for their length as signals of the sequence pass, the title,
// the Subtitles option, pauses, restarts, ends and more signals than lines.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowDoubles.h"
#include "flow/FlowSceneTest.h"
#include "core/ServiceDoubles.h"
#include "core/services/ILocalizationService.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "flow/services/subtitles/CutsceneSubtitles.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/assets/Resources.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/sequencer/SequencerSystem.h"
#include "platform/sequencer/SignalReceiver.h"
#include "platform/sequencer/TimelineAsset.h"
#include "screens/ISubtitleView.h"
#include "support/TempFolder.h"

namespace Orvalis::Game {
namespace {

using Engine::CancellationToken;
using Engine::Color;
using Engine::Task;

// One call made to the view, with the arguments as received. The stored token is a copy that still
// sees a later cancellation, so a test can ask afterwards whether a line was cut short.
struct Shown {
  std::string line;  // "main", "secondary", "top" or "hide"
  std::string text;
  float seconds;
  CancellationToken token;
  Color color;
};

// Records what it is asked to show; the lines end at once.
class RecordingSubtitleView final : public Views::View, public Views::ISubtitleView {
 public:
  std::vector<Shown> shown;
  Task<> ShowMainSubtitle(std::string text, float seconds, CancellationToken token, Color color) override {
    return Record("main", std::move(text), seconds, token, color);
  }
  Task<> ShowSecondarySubtitle(std::string text, float seconds, CancellationToken token, Color color) override {
    return Record("secondary", std::move(text), seconds, token, color);
  }
  Task<> ShowTopSubtitle(std::string text, float seconds, CancellationToken token, Color color) override {
    return Record("top", std::move(text), seconds, token, color);
  }
  // Recorded with empty text and zero seconds, which is why a hide appears as "hide:" in Lines().
  Task<> HideSubtitles(CancellationToken token) override { return Record("hide", "", 0.0f, token, {}); }

 private:
  // All four overrides pass through here, so `shown` holds one sequence across the main, secondary
  // and top lines and the hides.
  Task<> Record(const char* line, std::string text, float seconds, CancellationToken token, Color color) {
    shown.push_back({line, std::move(text), seconds, token, color});
    return {};
  }
};

using Testing::FakeCanvasRoot;
using Testing::FakeLocalization;

class CutsceneSubtitlesTest : public Testing::FlowSceneTest {
 public:
  std::shared_ptr<FakeCanvasRoot> canvas = std::make_shared<FakeCanvasRoot>();
  std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
  std::shared_ptr<Testing::FakePauseController> pause = std::make_shared<Testing::FakePauseController>();
  // The view is a component of the test scene, and the canvas double only gets a plain pointer to
  // it. Emptying canvas->views therefore hides the view from the subtitles without destroying it.
  RecordingSubtitleView& view = Add<RecordingSubtitleView>();

  CutsceneSubtitlesTest() {
    canvas->views.push_back(&view);
    // The text lengths feed the timing checks: 40, 10 and 4 characters for the two main lines and
    // the secondary one.
    localization->texts = {{"intro_title", "The Farm"},
                           {"line1", std::string(40, 'x')},
                           {"line2", "Ten chars!"},
                           {"aside1", "psst"},
                           {"accents", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80"}};  // "été 😀": 6 UTF-16 units
    container.Bind<Views::ICanvasRoot>().FromInstance(std::shared_ptr<Views::ICanvasRoot>(canvas));
    container.Bind<IPauseController>().FromInstance(std::shared_ptr<IPauseController>(pause));
    container.Bind<ILocalizationService>().FromInstance(std::shared_ptr<ILocalizationService>(localization));
    settings->SetSubtitles(true);
  }

  // An empty title makes StartSubtitles show nothing on top, so tests that pass "" can expect the
  // first recorded call to be a subtitle line.
  CutsceneSubtitles& BuildSubtitles(const std::string& title = "intro_title") {
    Build(R"({"objects": [{"name": "Intro", "components": [{"type": "CutsceneSubtitles", "cutsceneTitle": ")" +
          title + R"(", "subtitles": [{"subtitleKey": "line1"}, {"subtitleKey": "line2"}],
          "secondarySubtitles": [{"subtitleKey": "aside1"}]}]}]})");
    return At<CutsceneSubtitles>("Intro");
  }
  // Flattens the calls to "line:text" and leaves out seconds, token and colour, which tests check
  // on `shown` directly.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const Shown& s : view.shown) lines.push_back(s.line + ":" + s.text);
    return lines;
  }
};

TEST_F(CutsceneSubtitlesTest, lines_show_in_order_for_their_length_with_the_title_on_top) {
  CutsceneSubtitles& subs = BuildSubtitles();
  subs.StartSubtitles();
  subs.ShowSubtitle();
  // Main and secondary lines advance separately: this call takes the first secondary line, and the
  // next main signal still gets the second main line.
  subs.ShowSecondarySubtitle();
  subs.ShowSubtitle();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"top:The Farm", "main:" + std::string(40, 'x'), "secondary:psst",
                                               "main:Ten chars!"}));
  // Subtitle lines last 0.15 s per character: 40 give 6.0, 4 give 0.6 and 10 give 1.5. The title
  // does not follow that rule; its 8 characters would give 1.2, but it is shown for 6.
  EXPECT_FLOAT_EQ(view.shown[0].seconds, 6.0f);
  EXPECT_FLOAT_EQ(view.shown[1].seconds, 6.0f);
  EXPECT_FLOAT_EQ(view.shown[2].seconds, 0.6f);
  EXPECT_FLOAT_EQ(view.shown[3].seconds, 1.5f);
  for (const Shown& s : view.shown) EXPECT_EQ(s.color, Color(0, 0, 0, 0));
  EXPECT_TRUE(log.Contains("Show subtitle Ten chars!"));
  EXPECT_TRUE(log.Contains("Show secondary subtitle = psst"));

  // Ending does two things: it asks the view to hide, and it cancels the token that the earlier
  // lines were given.
  subs.EndSubtitles();
  EXPECT_EQ(view.shown.back().line, "hide");
  EXPECT_TRUE(view.shown[1].token.IsCancellationRequested());
  EXPECT_TRUE(log.Contains("End subtitles!"));
}

TEST_F(CutsceneSubtitlesTest, display_time_counts_utf16_units_of_the_localized_text) {
  CutsceneSubtitles& subs = BuildSubtitles();
  // The text is 3 units for the word, 1 for the space and 2 for the emoji, a surrogate pair: 6 x
  // 0.15 = 0.9. Counting its 10 UTF-8 bytes instead would give 1.5.
  EXPECT_FLOAT_EQ(subs.DisplaySeconds(localization->texts["accents"]), 0.9f);
  EXPECT_FLOAT_EQ(subs.DisplaySeconds(""), 0.0f);
}

TEST_F(CutsceneSubtitlesTest, with_subtitles_off_only_the_title_shows_and_the_end_hides_nothing) {
  // The option gates the subtitle lines and the final hide, but not the title.
  settings->SetSubtitles(false);
  CutsceneSubtitles& subs = BuildSubtitles();
  subs.StartSubtitles();
  subs.ShowSubtitle();
  subs.ShowSecondarySubtitle();
  subs.EndSubtitles();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"top:The Farm"}));
  // The end still cancels the running token with the option off, so the title is stopped even
  // though no hide is sent.
  EXPECT_TRUE(view.shown[0].token.IsCancellationRequested());
  EXPECT_TRUE(log.Contains("End subtitles!"));

  // The counters did not move: switched on again, the next line is the first.
  settings->SetSubtitles(true);
  subs.ShowSubtitle();
  EXPECT_EQ(Lines().back(), "main:" + std::string(40, 'x'));
}

TEST_F(CutsceneSubtitlesTest, a_line_signal_while_paused_is_kept_for_the_first_signal_after_the_pause) {
  CutsceneSubtitles& subs = BuildSubtitles("");
  subs.StartSubtitles();
  subs.SetPaused(true);
  // A signal during the pause neither shows a line nor moves the counter. It is not queued either:
  // the result holds a single entry, made by the signal after the pause.
  subs.ShowSubtitle();
  EXPECT_TRUE(view.shown.empty());
  subs.SetPaused(false);
  subs.ShowSubtitle();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"main:" + std::string(40, 'x')}));
}

TEST_F(CutsceneSubtitlesTest, a_second_start_begins_both_lists_again_and_clears_the_pause) {
  CutsceneSubtitles& subs = BuildSubtitles("");
  subs.StartSubtitles();
  subs.ShowSubtitle();
  subs.ShowSecondarySubtitle();
  subs.SetPaused(true);
  // The second start comes while paused and after both counters have moved, so it has to reset all
  // three.
  subs.StartSubtitles();
  EXPECT_FALSE(subs.Paused());
  subs.ShowSubtitle();
  subs.ShowSecondarySubtitle();
  // With no title, entries 0 and 1 are the lines of the first pass. Finding the main line at index
  // 2 also shows that restarting sends no hide in between.
  EXPECT_EQ(Lines()[2], "main:" + std::string(40, 'x'));
  EXPECT_EQ(Lines()[3], "secondary:psst");
}

TEST_F(CutsceneSubtitlesTest, a_stop_ends_only_while_subtitles_are_on) {
  CutsceneSubtitles& subs = BuildSubtitles("");
  subs.StartSubtitles();
  settings->SetSubtitles(false);
  // With the option off this call is ignored completely, without even the log message. The next
  // one, after the option is back on, ends the subtitles without needing a new start.
  subs.StopSubtitles();
  EXPECT_FALSE(log.Contains("End subtitles!"));
  settings->SetSubtitles(true);
  subs.StopSubtitles();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"hide:"}));
}

TEST_F(CutsceneSubtitlesTest, without_a_subtitle_view_nothing_shows_and_nothing_breaks) {
  // Done before the component is built, so it never has a subtitle view to find. The recording
  // view itself stays alive and can prove that no call reached it.
  canvas->views.clear();
  CutsceneSubtitles& subs = BuildSubtitles();
  subs.StartSubtitles();
  subs.ShowSubtitle();
  subs.EndSubtitles();
  EXPECT_TRUE(view.shown.empty());
}

// The sequence drives the component through its signals; it has more line signals than lines.
TEST_F(CutsceneSubtitlesTest, sequence_signals_drive_the_subtitles_and_surplus_line_signals_show_nothing) {
  Engine::SequencerSystem sequencer{runtime};
  CutsceneSubtitles& subs = BuildSubtitles("");
  auto start = Engine::SignalAsset::Make("StartSubtitlesSignal");
  auto show = Engine::SignalAsset::Make("ShowSubtitleSignal");
  auto end = Engine::SignalAsset::Make("EndSubtitlesSignal");
  Engine::GameObject& cutscene = subs.gameObject();
  auto& receiver = cutscene.AddComponent<Engine::SignalReceiver>();
  // The null target leaves only a method name to go by; the results below show that the call
  // reaches the subtitles component on the receiver's own object.
  receiver.AddReaction(start, {nullptr, "StartSubtitles"});
  receiver.AddReaction(show, {nullptr, "ShowSubtitle"});
  receiver.AddReaction(end, {nullptr, "EndSubtitles"});
  auto& director = cutscene.AddComponent<Engine::PlayableDirector>();
  auto marker = [](float time, std::shared_ptr<Engine::SignalAsset> asset) {
    Engine::SignalEmitter e;
    e.time = time;
    e.asset = std::move(asset);
    return e;
  };
  Engine::SignalTrack track;
  track.name = "Subtitles";
  // Three show signals meet two main lines: 0.5 s takes the first, 1.0 s the second, and 1.5 s
  // finds none left. The end marker sits exactly at the timeline's length of 2 s.
  track.markers = {marker(0.0f, start), marker(0.5f, show), marker(1.0f, show), marker(1.5f, show),
                   marker(2.0f, end)};
  director.SetPlayableAsset(Engine::TimelineAsset::Make(2.0f, {track}));
  director.Play();
  // Stops between the markers at 1.0 s and 1.5 s, so both lines have been shown and the surplus
  // signal has not fired yet.
  StepSeconds(1.2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"main:" + std::string(40, 'x'), "main:Ten chars!"}));
  // Now 2.2 s in, past the end of the timeline. The marker at exactly 2.0 s must still fire, or
  // the "hide:" entry would be missing.
  StepSeconds(1.0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"main:" + std::string(40, 'x'), "main:Ten chars!", "hide:"}));
  EXPECT_EQ(log.Count("Intro: no main subtitle line 2 to show"), 1u) << log.Text();
  EXPECT_TRUE(log.Contains("End subtitles!"));
}

TEST_F(CutsceneSubtitlesTest, config_gives_an_empty_receiver_one_show_reaction_per_subtitle_signal_only_once) {
  Engine::Testing::TempFolder resources;
  // Writes the three signal assets that Config has to find by name. The folder is created on each
  // pass, which does nothing once it exists.
  for (const char* name : {"StartSubtitlesSignal", "ShowSubtitleSignal", "EndSubtitlesSignal"}) {
    std::filesystem::create_directories(resources / "resources");
    std::ofstream(resources / "resources" / (std::string(name) + ".json")) << R"({"type": "SignalAsset"})";
  }
  Engine::LevelLoader resourceLevel(resources.Path());
  // The scope refers to the level's assets, so it is declared after the level and ends before it.
  // It has to be open when Config runs, as that is when the signals are looked up.
  Engine::Resources::Scope scope(resourceLevel.Assets());
  Build(R"({"objects": [{"name": "Intro", "components": [{"type": "SignalReceiver"}, {"type": "CutsceneSubtitles"}]}]})");
  auto& receiver = At<Engine::SignalReceiver>("Intro");

  At<CutsceneSubtitles>("Intro").Config();
  ASSERT_EQ(receiver.Count(), 3);
  std::vector<std::string> configured;
  // The entries are compared in order, each with its first reaction; at(0) throws if an entry was
  // added without one.
  for (const auto& entry : receiver.Entries())
    configured.push_back(entry.signal->Name() + ":" + entry.reactions.at(0).method);
  EXPECT_EQ(configured, (std::vector<std::string>{"StartSubtitlesSignal:ShowSubtitle", "ShowSubtitleSignal:ShowSubtitle",
                                                  "EndSubtitlesSignal:ShowSubtitle"}));

  // Config fills only an empty receiver. With three entries already there it adds nothing and logs
  // a message instead, so a repeated call cannot duplicate reactions.
  At<CutsceneSubtitles>("Intro").Config();
  EXPECT_EQ(receiver.Count(), 3);
  EXPECT_TRUE(log.Contains("Vacia la lista para configurar...")) << log.Text();
}

}  // namespace
}  // namespace Orvalis::Game
