// The full-screen views: the scene transition with its lines and lives-lost lamps, the HUD lamps,
// the game-over and end-of-game screens, and the popup.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModalScreens.h"
#include "ScreensSceneTest.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "screens/hud/GameMessageView.h"
#include "screens/hud/LifeWidget.h"
#include "screens/modal/AchieveCheckableEventOnShowCreditsView.h"
#include "screens/modal/CompleteGameUIView.h"
#include "screens/modal/GameOverUIView.h"
#include "screens/modal/LifeProgressView.h"
#include "screens/modal/PopupUIView.h"
#include "screens/modal/SceneTransitionView.h"

namespace Orvalis::Views {
namespace {

using Engine::CancellationToken;
using Engine::Image;
using Engine::Text;

// Shared base of the plain and the parameterized tests here, so that each of them starts from a
// freshly built scene with the same texts. A key missing from this table has no line of its own,
// so a test that checks another text must add its key here.
struct ScreensScene : Testing::ScreensSceneTest {
  ScreensScene() {
    localization->texts = {{"ingame_msg_died_info", "{0} days left"}, {"gameover_ui_text_subtitle1", "Caught"},
                           {"popup_a", "Line A"}, {"popup_b", "Line B"}, {"popup_ui_button_accept", "OK"}};
    Build(Testing::ModalScreens());
    Step();
  }
};

// The references below are looked up by the member initializers. This works because the base class
// is constructed first: its constructor has built the scene by the time the first Get runs.
class ModalViewsTest : public ScreensScene {
 public:
  SceneTransitionView& transition = Get<SceneTransitionView>("UI/Transition");
  GameMessageView& title = Get<GameMessageView>("UI/Transition/Title");
  GameMessageView& subtitle = Get<GameMessageView>("UI/Transition/Subtitle");
  PopupUIView& popup = Get<PopupUIView>("UI/Popup");

  bool Up(Engine::Component& c) { return c.gameObject().ActiveSelf(); }
  float LampAlpha(int i) { return Get<Engine::CanvasGroup>("UI/Transition/Lives/Lamp" + std::to_string(i)).Alpha(); }
  std::string LampLook(int i) { return Get<Image>("UI/Transition/Lives/Lamp" + std::to_string(i)).Sprite().Name(); }
  void Press(std::string_view path) { Get<Engine::Button>(path).Press(); }
};

// An empty line means that its view is not shown at all: the title is given "" and stays
// invisible, while the subtitle shows "Day two".
TEST_F(ModalViewsTest, the_transition_shows_only_the_lines_it_is_given_and_hides_them_faster_than_itself) {
  // Forget lets the show run on without a waiter; the test moves time forward itself with
  // StepSeconds.
  transition.Show(CancellationToken()).Forget();
  transition.ShowTitle("", "Day two", CancellationToken()).Forget();
  StepSeconds(0.5);
  EXPECT_FALSE(title.Visible());
  EXPECT_TRUE(subtitle.ShowingMessage());
  EXPECT_EQ(Get<Text>("UI/Transition/Subtitle/Label").GetText(), "Day two");

  transition.Hide(CancellationToken()).Forget();
  // 0.2 s lies between the two hide times, past the 0.1 s of the lines and well short of the 1 s
  // of the cover. The next step of 1.0 s makes 1.2 s in all, past both.
  StepSeconds(0.2);
  EXPECT_FALSE(Up(subtitle));     // 0.1 s for the lines
  EXPECT_TRUE(Up(transition));    // 1 s for the cover
  EXPECT_FALSE(log.Contains("Hide transition view!"));
  StepSeconds(1.0);
  EXPECT_FALSE(Up(transition));
  transition.Show(CancellationToken()).Forget();
  StepSeconds(0.5);
  // The overload with a duration writes the log line and the one without does not, which is why
  // the log is checked before and after. It writes at once, since no time passes before the check.
  transition.Hide(0.3f, CancellationToken()).Forget();
  EXPECT_TRUE(log.Contains("Hide transition view!"));
}

// One row of expected lamps. The test reads alpha and look at indices 0 to 2, so both lists need
// three entries. An empty look stands for a lamp without a sprite.
struct LampCase {
  int lives;
  std::vector<float> alpha;
  std::vector<std::string> look;
};
class LifeProgressTest : public ScreensScene, public testing::WithParamInterface<LampCase> {};

TEST_P(LifeProgressTest, the_days_gone_go_dark_and_one_more_lamp_lights_up_in_the_next_look) {
  const LampCase& c = GetParam();
  // The lives must be set before ShowLifeProgress is called, since the lamps are judged by this
  // number.
  settings->SetCurrentGameLifes(c.lives);
  auto& lives = Get<LifeProgressView>("UI/Transition/Lives");
  auto done = lives.ShowLifeProgress(CancellationToken());
  // The steps add up to 2.85 s, when the sequence must still be running; 0.4 s later, at 3.25 s,
  // it must have ended. The two checks bracket its length, so changing one of its timings means
  // changing this sum as well.
  StepSeconds(0.3 + 1.5 + 0.25 + 0.8);
  EXPECT_FALSE(done.IsCompleted());
  StepSeconds(0.4);
  ASSERT_TRUE(done.IsCompleted());
  // The whole list is compared, so a second alarm or another sound fails the test too.
  EXPECT_EQ(audio->played, std::vector<std::string>{"Alarm"});
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(Get<Engine::CanvasGroup>("UI/Transition/Lives/Lamp" + std::to_string(i)).Alpha(), c.alpha[i]);
    EXPECT_EQ(Get<Image>("UI/Transition/Lives/Lamp" + std::to_string(i)).Sprite().Name(), c.look[i]);
  }
}
// With three lamps, the days gone are 3 minus the lives, and one more lamp lights up. For 2 lives
// that is 1 + 1 = 2 lamps, leaving the third at alpha 0 with no sprite. For 1 life it is 2 + 1 =
// 3. For 0 it would be 4, and the result is the same as for 3.
INSTANTIATE_TEST_SUITE_P(Lives, LifeProgressTest,
                         testing::Values(LampCase{2, {1, 1, 0}, {"medium", "medium", ""}},
                                         LampCase{1, {1, 1, 1}, {"high", "high", "high"}},
                                         // no life left: the lamps the level lacks are passed over
                                         LampCase{0, {1, 1, 1}, {"high", "high", "high"}}));

// The lamps are lit from the first one on, so lit is also the index of the first dark lamp. The
// look is not compared when lit is 0.
struct HudLampCase {
  int lifes, left;
  int lit;
  std::string look;
};
class LifeWidgetTest : public ScreensScene, public testing::WithParamInterface<HudLampCase> {};

TEST_P(LifeWidgetTest, lights_one_lamp_per_day_in_the_look_of_the_lives_lost) {
  const HudLampCase& c = GetParam();
  // The widget refreshes its lamps only during play, so this has to be set before it is enabled
  // again.
  settings->SetIsPlaying(true);
  settings->SetGameLifes(c.lifes);
  settings->SetCurrentGameLifes(c.left);
  Engine::GameObject& lamps = Get<UI::Widgets::LifeWidget>("UI/Lamps").gameObject();
  // The scene was built before these settings were made. Switching the object off and on makes the
  // widget read them.
  lamps.SetActive(false);
  lamps.SetActive(true);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const bool lit = i < c.lit;
    Image& body = Get<Image>("UI/Lamps/Body" + std::to_string(i));
    EXPECT_EQ(body.Enabled(), lit);
    EXPECT_EQ(Get<Image>("UI/Lamps/Glow" + std::to_string(i)).Enabled(), lit);
    // A dark lamp is judged by its Enabled flag alone; the sprite it may still hold does not
    // matter.
    if (lit) {
      EXPECT_EQ(body.Sprite().Name(), c.look);
    }
  }
  EXPECT_TRUE(log.Contains("Current Lifes = " + std::to_string(c.left)));
}
// The lit lamps are lifes - left + 1, held between 0 and 3. 3 and 2 give 2 lamps; 5 and 0 give 6,
// held to 3; 1 and 3 give -1, so none is lit.
INSTANTIATE_TEST_SUITE_P(Lost, LifeWidgetTest,
                         testing::Values(HudLampCase{3, 3, 1, "day1"}, HudLampCase{3, 2, 2, "day2"},
                                         // beyond the looks and the lamps: held at the last of each
                                         HudLampCase{3, 1, 3, "day2"}, HudLampCase{5, 0, 3, "day2"},
                                         HudLampCase{1, 3, 0, ""}));

TEST_F(ModalViewsTest, the_hud_lamps_are_left_alone_out_of_play) {
  settings->SetIsPlaying(false);
  // The first lamp is turned off by hand, so a refresh that lit it would be noticed.
  Get<Image>("UI/Lamps/Body0").SetEnabled(false);
  Engine::GameObject& lamps = Get<UI::Widgets::LifeWidget>("UI/Lamps").gameObject();
  lamps.SetActive(false);
  lamps.SetActive(true);
  EXPECT_FALSE(Get<Image>("UI/Lamps/Body0").Enabled());
}

TEST_F(ModalViewsTest, the_end_screens_show_their_localized_lines_and_the_end_answers_one_press) {
  auto over = Get<GameOverUIView>("UI/GameOver").ShowGameOver("gameover_ui_text_subtitle1", CancellationToken());
  StepSeconds(0.3);
  EXPECT_TRUE(over.IsCompleted());
  EXPECT_EQ(Get<Text>("UI/GameOver/Subtitle").GetText(), "Caught");

  auto& complete = Get<CompleteGameUIView>("UI/Complete");
  canvas->views.push_back(&complete);
  restarter->StartGame();
  // The task is kept, not awaited: it stays open until a button is pressed. The mode line is
  // written before the call returns, as the check below runs without a step.
  auto credits = complete.ShowGameComplete("", CancellationToken());  // Hard: an empty mode line
  EXPECT_EQ(Get<Text>("UI/Complete/Mode").GetText(), "");
  complete.Show(CancellationToken()).Forget();  // the game flow shows it
  StepSeconds(0.3);
  EXPECT_TRUE(events->GetCheckableEvent("CreditsSeen")->Achieved());
  EXPECT_FALSE(credits.IsCompleted());
  Press("UI/Complete/Back");
  // The second press finds no listener. The first one has already removed those of both buttons,
  // as the two counts below confirm.
  Press("UI/Complete/Back");
  EXPECT_TRUE(credits.IsCompleted());
  EXPECT_FALSE(complete.PlayAgainChosen());
  EXPECT_EQ(Get<Engine::Button>("UI/Complete/Back").onClick.ListenerCount(), 0u);
  EXPECT_EQ(Get<Engine::Button>("UI/Complete/Again").onClick.ListenerCount(), 0u);
  StepSeconds(0.3);
  EXPECT_FALSE(Up(complete));

  // The next end: play again answers, and a late press of back changes nothing.
  auto again = complete.ShowGameComplete("", CancellationToken());
  complete.Show(CancellationToken()).Forget();
  StepSeconds(0.3);
  Press("UI/Complete/Again");
  // The choice from the round before was false, so the true below must come from this round, and
  // this press must not turn it back.
  Press("UI/Complete/Back");
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_TRUE(complete.PlayAgainChosen());
}

TEST_F(ModalViewsTest, the_game_over_buttons_answer_once_per_show_and_not_after_the_screen_hides) {
  auto& over = Get<GameOverUIView>("UI/GameOver");
  std::vector<bool> choices;
  // The handler captures choices by reference. The list is declared first, so it outlives the
  // subscription.
  Engine::Subscription heard = over.OnChoice.Add([&](bool playAgain) { choices.push_back(playAgain); });
  Press("UI/GameOver/Back");  // not shown yet: nothing listens
  over.ShowGameOver("gameover_ui_text_subtitle1", CancellationToken()).Forget();
  StepSeconds(0.3);
  Press("UI/GameOver/Again");
  Press("UI/GameOver/Back");
  // One entry for three presses: the one before the show and the one after the answer add nothing.
  EXPECT_EQ(choices, std::vector<bool>{true});

  over.ShowGameOver("gameover_ui_text_subtitle1", CancellationToken()).Forget();
  // Hiding removes the listeners at once, before any fade has run: the counts are checked without
  // a step in between.
  over.Hide(CancellationToken()).Forget();  // the 9 s ran out
  EXPECT_EQ(Get<Engine::Button>("UI/GameOver/Back").onClick.ListenerCount(), 0u);
  EXPECT_EQ(Get<Engine::Button>("UI/GameOver/Again").onClick.ListenerCount(), 0u);
  StepSeconds(0.3);
  over.ShowGameOver("gameover_ui_text_subtitle1", CancellationToken()).Forget();
  StepSeconds(0.3);
  Press("UI/GameOver/Back");
  // The show that was hidden unanswered leaves no entry, and a later show connects the buttons
  // afresh.
  EXPECT_EQ(choices, (std::vector<bool>{true, false}));
}

// Cancel appears between 1.0 s and 1.55 s of game time. By the first check 3.0 s have been
// stepped, but 2.0 s of them fell in the pause and do not count.
TEST_F(ModalViewsTest, a_popup_joins_its_lines_and_shows_cancel_after_its_delay_of_game_time) {
  auto answer = popup.ShowAcceptCancelPopUp(std::vector<std::string>{"popup_a", "popup_b"}, "popup_ui_button_accept",
                                            "", CancellationToken());
  EXPECT_EQ(Get<Text>("UI/Popup/Message").GetText(), "Line A\nLine B");
  EXPECT_EQ(Get<Text>("UI/Popup/Accept/Label").GetText(), "OK");
  StepSeconds(1.0);
  pause->PauseGame(false, CancellationToken()).Forget();
  StepSeconds(2.0);
  EXPECT_FALSE(Get<Engine::Button>("UI/Popup/Cancel").gameObject().ActiveSelf());
  pause->UnpauseGame(true);
  StepSeconds(0.55);
  EXPECT_TRUE(Get<Engine::Button>("UI/Popup/Cancel").gameObject().ActiveSelf());
  Press("UI/Popup/Cancel");
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_FALSE(answer.Result());
}

// Both calls share one popup view, so a single press of accept has to complete both tasks;
// otherwise the first caller would wait on.
TEST_F(ModalViewsTest, accepting_early_keeps_cancel_hidden_and_one_press_answers_two_popups) {
  auto first = popup.ShowAcceptCancelPopUp(std::nullopt, "", "", CancellationToken());
  auto second = popup.ShowAcceptPopUp(std::vector<std::string>{}, "", CancellationToken());
  EXPECT_EQ(Get<Text>("UI/Popup/Message").GetText(), "");
  Press("UI/Popup/Accept");
  ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
  EXPECT_TRUE(first.Result());
  EXPECT_TRUE(second.Result());
  // 2.0 s is longer than the 1.55 s after which the test above sees cancel, so a delay still
  // running would show it by now.
  StepSeconds(2.0);
  EXPECT_FALSE(Get<Engine::Button>("UI/Popup/Cancel").gameObject().ActiveSelf());
}

TEST_F(ModalViewsTest, a_popup_unloaded_while_it_waits_ends_its_callers_wait) {
  auto answer = popup.ShowAcceptPopUp(std::nullopt, "", CancellationToken());
  // From here on the fixture's popup reference points to a destroyed object and must not be used.
  // The waiting task has to end as canceled, which also counts as completed, or its caller would
  // never go on.
  Engine::Destroy(popup.gameObject());
  Step();
  EXPECT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.IsCanceled());
}

}  // namespace
}  // namespace Orvalis::Views
