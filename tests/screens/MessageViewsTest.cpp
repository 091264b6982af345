// The HUD's message views: the one-line view and its display time on real time, the multi-line
// view on game time, and the subtitle view's three lanes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensSceneTest.h"
#include "platform/core/Time.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Text.h"
#include "screens/hud/GameMessageView.h"
#include "screens/hud/MultipleLinesGameMessageView.h"
#include "screens/hud/SubtitleMessageView.h"
#include "screens/hud/SubtitleView.h"

namespace Orvalis::Views {
namespace {

using Engine::CancellationToken;
using Engine::CancellationTokenSource;
using Engine::Color;
using Engine::Text;

// Equals the one-line view's defaultColor in the scene below, so a label in this colour shows that
// the view fell back to its default.
const Color Yellow(1, 1, 0, 1);

// Fades of 0.2 s; the one-line view shows for 2 s by default in yellow.
constexpr const char* kHud = R"({"objects": [{"name": "HUD", "children": [
  {"name": "Message", "components": [{"type": "CanvasGroup"},
     {"type": "GameMessageView", "textMesh": {"path": "HUD/Message/Label"}, "showTextTime": 2,
      "defaultColor": [1, 1, 0, 1], "defaultMaxFontSize": 30}],
   "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
  {"name": "Recipe", "components": [{"type": "CanvasGroup"},
     {"type": "MultipleLinesGameMessageView", "textTitle": {"path": "HUD/Recipe/Title"},
      "textMeshes": [{"path": "HUD/Recipe/L1"}, {"path": "HUD/Recipe/L2"}, {"path": "HUD/Recipe/L3"}]}],
   "children": [{"name": "Title", "components": [{"type": "Text"}]}, {"name": "L1", "components": [{"type": "Text"}]},
                {"name": "L2", "components": [{"type": "Text"}]}, {"name": "L3", "components": [{"type": "Text"}]}]},
  {"name": "Subtitles", "components": [{"type": "CanvasGroup"},
     {"type": "SubtitleView", "mainSubtitleMessageView": {"path": "HUD/Subtitles/Main"},
      "topSubtitleMessageView": {"path": "HUD/Subtitles/Top"}}],
   "children": [
     {"name": "Main", "components": [{"type": "CanvasGroup"},
        {"type": "SubtitleMessageView", "textMesh": {"path": "HUD/Subtitles/Main/Label"}, "showTextTime": 1}],
      "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
     {"name": "Top", "components": [{"type": "CanvasGroup"},
        {"type": "SubtitleMessageView", "textMesh": {"path": "HUD/Subtitles/Top/Label"}, "showTextTime": 1}],
      "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]}
]}]})";

// Builds the scene in a base class, so that the references in MessageViewsTest find their objects
// when they are initialised.
struct HudScene : Testing::ScreensSceneTest {
  HudScene() {
    Build(kHud);
    Step();
  }
};

class MessageViewsTest : public HudScene {
 public:
  // The members declared below are initialised before this body runs, so message is bound and the
  // counter is 0 by the time the handler is added.
  MessageViewsTest() { message.OnShowMessage.AddForever([this] { ++shownMessages; }); }
  GameMessageView& message = Get<GameMessageView>("HUD/Message");
  Text& label = Get<Text>("HUD/Message/Label");
  MultipleLinesGameMessageView& recipe = Get<MultipleLinesGameMessageView>("HUD/Recipe");
  SubtitleView& subtitles = Get<SubtitleView>("HUD/Subtitles");
  int shownMessages = 0;

  // Tells whether the object is still active, which lasts through the fade-out. ShowingMessage()
  // turns false earlier, when the display time is over.
  bool Up(View& view) { return view.gameObject().ActiveSelf(); }
  // The path must exist in the scene, as the found object is used without a null check.
  bool Active(std::string_view path) { return Engine::UiDriver::Find(path)->ActiveSelf(); }
};

// No duration is passed, so the view's showTextTime of 2 s applies. The task is done at once and
// does not wait for the message to go.
TEST_F(MessageViewsTest, a_message_is_up_at_once_and_gone_after_its_time_of_real_time_even_while_paused) {
  auto shown = message.ShowMessage("Find the key", tokens->GetToken(), Color::Clear());
  EXPECT_TRUE(shown.IsCompleted());
  EXPECT_EQ(label.GetText(), "Find the key");
  EXPECT_EQ(label.Color(), Yellow);  // all zeros: the view's own colour
  EXPECT_EQ(label.ResizeTextMaxSize(), 30);
  EXPECT_EQ(shownMessages, 1);

  StepSeconds(0.25);  // the fade-in; the 2 s count from its end
  pause->PauseGame(false, CancellationToken()).Forget();
  // 0.25 + 1.9 = 2.15 s is just short of the 0.2 s fade plus 2 s of display; the next 0.1 s passes
  // that 2.2 s mark.
  StepSeconds(1.9);
  EXPECT_TRUE(message.ShowingMessage());
  StepSeconds(0.1);
  EXPECT_FALSE(message.ShowingMessage());
  StepSeconds(0.3);  // the fade-out runs on real time while paused
  EXPECT_FALSE(Up(message));
  EXPECT_TRUE(log.Contains("Message: Find the key"));
}

// A repeated text changes neither the colour nor the time and raises no event. A different text
// takes over the view and starts its own time.
TEST_F(MessageViewsTest, the_same_text_is_ignored_while_shown_and_a_new_one_restarts_the_time_in_place) {
  message.ShowMessage("Find the key", 1.0f, CancellationToken(), Color(0, 0, 0, 1)).Forget();
  EXPECT_EQ(label.Color(), Color(0, 0, 0, 1));  // opaque black is a colour like any other
  StepSeconds(0.9);
  message.ShowMessage("Find the key", 5.0f, CancellationToken(), Yellow).Forget();
  EXPECT_EQ(shownMessages, 1);
  EXPECT_EQ(label.Color(), Color(0, 0, 0, 1));

  message.ShowMessage("The door is locked", 1.0f, CancellationToken(), Color::Clear()).Forget();
  EXPECT_EQ(shownMessages, 2);
  EXPECT_EQ(label.GetText(), "The door is locked");
  StepSeconds(0.9);
  EXPECT_TRUE(message.ShowingMessage());  // its own second, counted from its arrival
  // 0.9 + 0.2 = 1.1 s after the second text arrived. It came while the view was up, so no new 0.2
  // s fade-in is added to its second.
  StepSeconds(0.2);
  EXPECT_FALSE(message.ShowingMessage());
  StepSeconds(0.3);

  // A duration of 0 selects the view's own showTextTime. 2.1 s later the message is still up, as
  // 0.2 s of fade and 2 s of display make 2.2 s.
  message.ShowMessage("The door is locked", 0.0f, CancellationToken(), Color::Clear()).Forget();
  EXPECT_EQ(shownMessages, 3);  // over: the same text shows again, for the view's 2 s
  StepSeconds(2.1);
  EXPECT_TRUE(message.ShowingMessage());
}

TEST_F(MessageViewsTest, the_end_of_the_game_a_hide_or_the_first_token_end_a_message_early) {
  struct Ending {
    const char* name;
    std::function<void(CancellationTokenSource&)> end;
  };
  const std::vector<Ending> endings = {
      {"end of game", [&](CancellationTokenSource&) { restarter->EndGame(); }},
      {"hidden", [&](CancellationTokenSource&) { message.Hide(0.0f, CancellationToken()).Forget(); }},
      {"token", [&](CancellationTokenSource& source) { source.Cancel(); }},
  };
  // Each round has its own source, so cancelling one cannot touch the next message, and its own
  // text, so it is not taken for a repeat.
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    CancellationTokenSource source;
    // Ten seconds is far more than the one second a round lasts, so the display time cannot be
    // what ends the message.
    message.ShowMessage(ending.name, 10.0f, source.Token(), Color::Clear()).Forget();
    StepSeconds(0.5);
    ending.end(source);
    // Covers the 0.2 s fade-out, after which the object must be inactive too.
    StepSeconds(0.5);
    EXPECT_FALSE(message.ShowingMessage());
    EXPECT_FALSE(Up(message));
  }
  // A token already cancelled puts the text up and takes the view down within the frame.
  CancellationTokenSource cancelled;
  cancelled.Cancel();
  message.ShowMessage("gone", cancelled.Token(), Color::Clear()).Forget();
  EXPECT_EQ(label.GetText(), "gone");
  Step();
  EXPECT_FALSE(message.ShowingMessage());
}

// The application token outlives the messages, so a registration left behind by each one would
// pile up on it.
TEST_F(MessageViewsTest, ten_thousand_messages_leave_nothing_registered_on_the_application_token) {
  const CancellationToken application = tokens->GetToken();
  const size_t before = application.RegistrationCount();
  for (int i = 0; i < 10000; ++i) {
    // Alternates two texts, since repeating the shown one would be ignored and would not exercise
    // a replacement.
    message.ShowMessage("Message " + std::to_string(i % 2), 0.01f, application, Color::Clear()).Forget();
    recipe.ShowMessage("Recipe", {"one"}, 1.0f, application).Forget();
    // With a frame only once per hundred calls, most messages are replaced within the frame they
    // arrive in, and some after a step.
    if (i % 100 == 0) Step();
  }
  StepSeconds(3.0);
  EXPECT_LE(application.RegistrationCount(), before + 1);  // the one multi-line message still up
  StepSeconds(1.5);
  EXPECT_EQ(application.RegistrationCount(), before + 1);  // its source, until the next replaces it
}

// The 10 s passed in have no effect. Game time runs 0.3 + 0.8 = 1.1 s with the view up and reaches
// 1.5 s with it gone; the 5 s at time scale 0 add nothing.
TEST_F(MessageViewsTest, a_multi_line_message_stays_its_view_time_of_game_time_whatever_the_duration) {
  recipe.ShowMessage("Recipe", {"a", "b"}, 10.0f, CancellationToken()).Forget();
  EXPECT_EQ(Get<Text>("HUD/Recipe/L2").GetText(), "b");
  // Two lines were given for three texts, so the spare one is switched off.
  EXPECT_FALSE(Active("HUD/Recipe/L3"));
  EXPECT_TRUE(Active("HUD/Recipe/Title"));
  StepSeconds(0.3);
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(5.0);
  EXPECT_TRUE(Up(recipe));  // paused: the display time stands still
  Engine::Time::SetTimeScale(1.0f);
  StepSeconds(0.8);
  EXPECT_TRUE(Up(recipe));  // 0.2 + 0.8 = 1 s of game time since the show
  StepSeconds(0.4);
  EXPECT_FALSE(Up(recipe));
}

TEST_F(MessageViewsTest, a_newer_multi_line_message_owns_the_view_and_minus_one_stays_until_hidden) {
  recipe.ShowMessage("First", {"a", "b", "c"}, 1.0f, CancellationToken()).Forget();
  StepSeconds(0.8);
  // An empty title switches the title object off, and one line leaves L2 and L3 off although the
  // first message had used them.
  recipe.ShowMessage("", {"x"}, 1.0f, CancellationToken()).Forget();
  EXPECT_FALSE(Active("HUD/Recipe/Title"));
  EXPECT_FALSE(Active("HUD/Recipe/L2"));
  // 0.8 + 0.7 = 1.5 s after the first message, whose end must not take down the second; 0.6 s
  // later the second has had its own time.
  StepSeconds(0.7);  // the first one's second has gone by
  EXPECT_TRUE(Up(recipe));
  StepSeconds(0.6);
  EXPECT_FALSE(recipe.Visible());

  // The task ends once the view has come up, not when the message goes, so awaiting it with -1
  // does not block forever.
  auto waited = recipe.ShowMessageWaiting("Code", {"1", "2", "3"}, -1.0f, CancellationToken());
  StepSeconds(0.3);
  EXPECT_TRUE(waited.IsCompleted());
  StepSeconds(30.0);
  EXPECT_TRUE(Up(recipe));
  recipe.Hide(CancellationToken()).Forget();
  StepSeconds(0.3);
  EXPECT_FALSE(Up(recipe));
}

TEST_F(MessageViewsTest, subtitle_lanes_keep_their_own_times_and_hiding_them_takes_no_fade) {
  auto& main = Get<SubtitleMessageView>("HUD/Subtitles/Main");
  auto& top = Get<SubtitleMessageView>("HUD/Subtitles/Top");
  subtitles.ShowTopSubtitle("Chapter one", 3.0f, CancellationToken(), Color::Clear()).Forget();
  // A duration of 0 falls back to this lane's showTextTime of 1 s.
  subtitles.ShowMainSubtitle("Who goes there?", 0.0f, CancellationToken(), Color::Clear()).Forget();
  // The scene wires no secondary lane, so the call has nothing to show and completes at once.
  EXPECT_TRUE(subtitles.ShowSecondarySubtitle("nobody", 1.0f, CancellationToken(), Color::Clear()).IsCompleted());
  StepSeconds(1.0);
  EXPECT_TRUE(Up(subtitles));
  EXPECT_TRUE(main.ShowingMessage() && top.ShowingMessage());
  StepSeconds(0.5);  // the main lane's 1 s is over, the top lane's 3 s are not
  EXPECT_FALSE(main.ShowingMessage());
  EXPECT_TRUE(top.ShowingMessage());

  subtitles.HideSubtitles(CancellationToken()).Forget();
  // Two frames are far less than the 0.2 s a fade would take, so the lanes and their parent must
  // go down without one.
  Step(2);
  EXPECT_FALSE(Up(subtitles));
  EXPECT_FALSE(Up(top));
  // The parent view was hidden together with its lanes, so a new subtitle has to bring up both.
  subtitles.ShowMainSubtitle("Run!", 1.0f, CancellationToken(), Color::Clear()).Forget();
  EXPECT_TRUE(subtitles.CurrentFade()->IsPlaying());  // the view's own fade-in again
}

}  // namespace
}  // namespace Orvalis::Views
