// A cutscene sequence drives the subtitles through its signals; the HUD's subtitle view keeps each
// line up for its display time, counted on unscaled time. The same cutscene plays
// on unscaled time while the game is paused and on game time while it runs.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensSceneTest.h"
#include "core/services/ILocalizationService.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "flow/services/subtitles/CutsceneSubtitles.h"
#include "platform/core/Time.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/sequencer/SequencerSystem.h"
#include "platform/sequencer/SignalReceiver.h"
#include "platform/sequencer/TimelineAsset.h"
#include "screens/hud/SubtitleMessageView.h"
#include "screens/hud/SubtitleView.h"

namespace Orvalis::Game {
namespace {

using Engine::CancellationToken;
using Engine::Color;
using Engine::Task;


// "Who goes there?": 15 UTF-16 units, 2.25 s. "Run! 😀": R u n ! space and a surrogate pair,
// 7 units, 1.05 s.
const std::string FirstLine = "Who goes there?";
const std::string SecondLine = "Run! \xF0\x9F\x98\x80";

// The HUD's subtitle view, its lanes without fades so that a line's time is its display time.
constexpr const char* kSubtitleView = R"({"objects": [{"name": "Subtitles", "components": [{"type": "CanvasGroup"},
   {"type": "SubtitleView", "mainSubtitleMessageView": {"path": "Subtitles/Main"}}],
 "children": [{"name": "Main", "components": [{"type": "CanvasGroup"}, {"type": "SubtitleMessageView",
   "showTimeSeconds": 0, "hideTimeSeconds": 0, "textMesh": {"path": "Subtitles/Main/Label"}}],
  "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]}]})";

class SubtitleSceneTest : public Testing::ScreensSceneTest {
 public:
  Engine::SequencerSystem sequencer{runtime};
  Engine::PlayableDirector* director = nullptr;
  Views::SubtitleView* view = nullptr;
  Views::SubtitleMessageView* lane = nullptr;
  std::vector<std::string> sent;
  Engine::Subscription onLine;

  SubtitleSceneTest() {
    localization->texts = {{"guard_line", FirstLine}, {"run_line", SecondLine}};
    settings->SetSubtitles(true);
    Build(kSubtitleView);
    view = &Get<Views::SubtitleView>("Subtitles");
    lane = &Get<Views::SubtitleMessageView>("Subtitles/Main");
    canvas->views.push_back(view);
    onLine = lane->OnShowMessage.Add([this] { sent.push_back(lane->Message()); });
  }

  // What the main line shows now ("" when nothing).
  std::string MainLine() const { return lane->ShowingMessage() ? lane->Message() : ""; }

  // The cutscene: start at 0.1 s, lines at 0.5 s and 3.0 s, end at 5.0 s, 5.5 s long.
  void BuildCutscene(Engine::DirectorUpdateMode mode) {
    Build(R"({"objects": [{"name": "Cutscene", "components": [{"type": "CutsceneSubtitles",
          "subtitles": [{"subtitleKey": "guard_line"}, {"subtitleKey": "run_line"}]}]}]})");
    Engine::GameObject& cutscene = Find("Cutscene");
    auto start = Engine::SignalAsset::Make("StartSubtitlesSignal");
    auto show = Engine::SignalAsset::Make("ShowSubtitleSignal");
    auto end = Engine::SignalAsset::Make("EndSubtitlesSignal");
    auto& receiver = cutscene.AddComponent<Engine::SignalReceiver>();
    receiver.AddReaction(start, {nullptr, "StartSubtitles"});
    receiver.AddReaction(show, {nullptr, "ShowSubtitle"});
    receiver.AddReaction(end, {nullptr, "EndSubtitles"});
    auto marker = [](float time, std::shared_ptr<Engine::SignalAsset> asset) {
      Engine::SignalEmitter e;
      e.time = time;
      e.asset = std::move(asset);
      return e;
    };
    Engine::SignalTrack track;
    track.name = "Subtitles";
    track.markers = {marker(0.1f, start), marker(0.5f, show), marker(3.0f, show), marker(5.0f, end)};
    director = &cutscene.AddComponent<Engine::PlayableDirector>();
    director->SetTimeUpdateMode(mode);
    director->SetPlayableAsset(Engine::TimelineAsset::Make(5.5f, {track}));
  }

  // Steps from the Play to `seconds` after it and answers what the main line shows then.
  std::string ShownAt(double seconds) {
    StepSeconds(seconds - elapsed);
    elapsed = seconds;
    return MainLine();
  }

  // Plays the cutscene and checks the main line at frames around each line's start and end.
  void ExpectEachLineShownForItsTime() {
    director->Play();
    EXPECT_EQ(ShownAt(0.4), "");
    EXPECT_EQ(ShownAt(0.6), FirstLine);
    EXPECT_EQ(ShownAt(2.6), FirstLine);   // 0.5 + 2.25 = 2.75
    EXPECT_EQ(ShownAt(2.9), "");          // gone before the next signal at 3.0
    EXPECT_EQ(ShownAt(3.1), SecondLine);
    EXPECT_EQ(ShownAt(3.95), SecondLine);  // 3.0 + 1.05 = 4.05
    EXPECT_EQ(ShownAt(4.2), "");
    EXPECT_TRUE(view->Visible());
    EXPECT_EQ(ShownAt(5.2), "");
    EXPECT_FALSE(view->Visible());  // hidden at the end of the subtitles
    EXPECT_EQ(sent, (std::vector<std::string>{FirstLine, SecondLine}));
    EXPECT_TRUE(log.Contains("End subtitles!"));
  }

 private:
  double elapsed = 0.0;
};

TEST_F(SubtitleSceneTest, an_unscaled_cutscene_shows_each_line_for_its_time_while_the_game_is_paused) {
  BuildCutscene(Engine::DirectorUpdateMode::UnscaledGameTime);
  pause->PauseGame(false, CancellationToken()).Forget();  // fades started while paused run on real time
  const double gameTimeAtPlay = Engine::Time::GameTime();
  ExpectEachLineShownForItsTime();
  EXPECT_DOUBLE_EQ(Engine::Time::GameTime(), gameTimeAtPlay);  // the game stayed paused throughout
}

TEST_F(SubtitleSceneTest, a_game_time_cutscene_shows_each_line_for_its_time_while_the_game_runs) {
  BuildCutscene(Engine::DirectorUpdateMode::GameTime);
  ExpectEachLineShownForItsTime();
}

TEST_F(SubtitleSceneTest, a_game_time_cutscene_shows_nothing_while_the_game_is_paused) {
  BuildCutscene(Engine::DirectorUpdateMode::GameTime);
  Engine::Time::SetTimeScale(0.0f);
  director->Play();
  StepSeconds(6.0);
  EXPECT_EQ(MainLine(), "");
  EXPECT_TRUE(sent.empty());
  EXPECT_DOUBLE_EQ(director->time(), 0.0);
}

}  // namespace
}  // namespace Orvalis::Game
