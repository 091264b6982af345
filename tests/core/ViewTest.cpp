// Views: fades of the canvas group, their clock, the last call winning, cancellation, the previous
// window, transparency, highlight and log lines.
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoreUiSceneTest.h"
#include "core/views/CanvasGroupTransparentable.h"
#include "core/views/GameView.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/RectTransform.h"

namespace Orvalis::Views {
namespace {

using Engine::CanvasGroup;
using Engine::CancellationToken;
using Engine::CancellationTokenSource;
using Engine::Task;

// Two views with 1-second fades (60 frames), one pulsing part, and one view per transparency kind.
constexpr const char* kViews = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Menu", "components": [
      {"type": "RectTransform"}, {"type": "CanvasGroup", "interactable": false, "blocksRaycasts": false},
      {"type": "GameView", "showTimeSeconds": 1, "hideTimeSeconds": 1,
       "highLightRectTransform": {"path": "Canvas/Menu/Play"}}],
     "children": [{"name": "Play", "components": [{"type": "RectTransform"}]}]},
    {"name": "Settings", "components": [
      {"type": "RectTransform"}, {"type": "CanvasGroup"},
      {"type": "GameView", "showTimeSeconds": 1, "hideTimeSeconds": 1}]},
    {"name": "Dimmed", "components": [
      {"type": "CanvasGroup"}, {"type": "CanvasGroupRecordTransparentable"},
      {"type": "GameView", "showTimeSeconds": 1, "hideTimeSeconds": 1}]},
    {"name": "Solid", "components": [
      {"type": "CanvasGroup"}, {"type": "CanvasGroupTransparentable"},
      {"type": "GameView", "showTimeSeconds": 1, "hideTimeSeconds": 1}]},
    {"name": "Logged", "components": [{"type": "CanvasGroup"}, {"type": "GameView", "logEnabled": true}]},
    {"name": "Bare", "components": [{"type": "GameView"}]}
  ]}
]})";

class ViewTest : public Testing::CoreUiSceneTest {
 public:
  ViewTest() {
    Build(kViews);
    Step();  // the views start, and hide
    // The lines of the start are kept apart and the log is emptied, so a test compares the log
    // with nothing but what it caused itself.
    for (const auto& line : log.Lines()) startLines.push_back(Tagged(line));
    log.Clear();
  }
  std::vector<std::string> startLines;
  // A line's text, "debug: " before it when it is a debug line.
  static std::string Tagged(const Engine::LogCapture::Line& line) {
    // The level is part of the compared text, so a line that moves from debug to info fails a test
    // even if its wording stays the same.
    return (line.level == Engine::LogLevel::Debug ? "debug: " : "") + line.text;
  }

  GameView& ViewAt(std::string_view name) { return At<GameView>("Canvas/" + std::string(name)); }
  CanvasGroup& Group(std::string_view name) { return At<CanvasGroup>("Canvas/" + std::string(name)); }
  float Alpha(std::string_view name) { return Group(name).Alpha(); }

  // Counts OnShow and OnHide of a view.
  struct Counts {
    int shown = 0;
    int hidden = 0;
    Engine::Subscription onShow, onHide;
  };
  Counts& Count(GameView& view) {
    // The handlers below hold a reference to this entry. A deque leaves it in place when later
    // calls add more entries, where a vector could move it and leave the reference dangling.
    Counts& c = counts.emplace_back();
    c.onShow = view.OnShow.Add([&c] { ++c.shown; });
    c.onHide = view.OnHide.Add([&c] { ++c.hidden; });
    return c;
  }
  // A member of the derived fixture, so the subscriptions in it are destroyed before the base
  // fixture's members.
  std::deque<Counts> counts;
};

TEST_F(ViewTest, every_view_starts_hidden_and_a_show_fades_in_before_it_becomes_interactive) {
  GameView& menu = ViewAt("Menu");
  Counts& c = Count(menu);
  EXPECT_FALSE(menu.Visible());
  EXPECT_FALSE(menu.gameObject().ActiveSelf());
  EXPECT_EQ(Alpha("Menu"), 0.0f);

  Task<> show = menu.Show(CancellationToken());
  EXPECT_TRUE(menu.Visible());
  EXPECT_TRUE(menu.gameObject().ActiveSelf());
  // Raycasts are blocked from the first moment of the show, while the group takes input only once
  // the fade has ended.
  EXPECT_TRUE(Group("Menu").BlocksRaycasts());
  EXPECT_FALSE(Group("Menu").Interactable());
  Step(30);
  // The fade is linear: 30 of its 60 frames give an opacity of 0.5.
  EXPECT_NEAR(Alpha("Menu"), 0.5f, 1e-4f);
  EXPECT_FALSE(show.IsCompleted());
  EXPECT_EQ(c.shown, 0);
  Step(30);
  EXPECT_TRUE(show.IsCompletedSuccessfully());
  EXPECT_FLOAT_EQ(Alpha("Menu"), 1.0f);
  EXPECT_TRUE(Group("Menu").Interactable());
  EXPECT_EQ(c.shown, 1);

  // Showing a visible view changes nothing.
  EXPECT_TRUE(menu.Show(CancellationToken()).IsCompleted());
  EXPECT_EQ(c.shown, 1);
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

TEST_F(ViewTest, a_hide_stops_touches_at_once_and_deactivates_the_object_after_its_fade) {
  GameView& menu = ViewAt("Menu");
  Counts& c = Count(menu);
  // A zero-second show and one frame bring the view to its fully shown state without stepping
  // through a fade; the check of Interactable makes sure of it.
  menu.Show(0.0f, CancellationToken()).Forget();
  Step();
  ASSERT_TRUE(Group("Menu").Interactable());

  Task<> hide = menu.Hide(CancellationToken());
  // Visible turns false when the hide is asked for, but the object stays active until the fade
  // ends, since it still has to be drawn.
  EXPECT_FALSE(menu.Visible());
  EXPECT_FALSE(Group("Menu").Interactable());
  EXPECT_FALSE(Group("Menu").BlocksRaycasts());
  Step(30);
  EXPECT_NEAR(Alpha("Menu"), 0.5f, 1e-4f);
  EXPECT_TRUE(menu.gameObject().ActiveSelf());
  Step(30);
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
  EXPECT_FALSE(menu.gameObject().ActiveSelf());
  EXPECT_EQ(c.hidden, 1);

  EXPECT_TRUE(menu.Hide(CancellationToken()).IsCompleted());  // already hidden: nothing
  EXPECT_EQ(c.hidden, 1);
}

TEST_F(ViewTest, a_view_shown_before_its_first_start_stays_shown) {
  Build(R"({"objects": [{"name": "Late", "components": [{"type": "CanvasGroup"}, {"type": "GameView"}]}]})");
  GameView& late = At<GameView>("Late");
  // No frame has passed since Build, so the view has not started yet. The hide that a start
  // normally brings must not undo this show.
  late.Show(CancellationToken()).Forget();
  Step(20);
  EXPECT_TRUE(late.Visible());
  EXPECT_TRUE(late.gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(At<CanvasGroup>("Late").Alpha(), 1.0f);
}

TEST_F(ViewTest, a_fade_started_on_game_time_stands_still_while_the_game_is_paused) {
  GameView& menu = ViewAt("Menu");
  menu.Show(CancellationToken()).Forget();
  Step(30);
  pause->PauseGame(false, CancellationToken()).Forget();
  Step(60);
  // Half of the fade was done before the pause. The 60 paused frames would have been more than
  // enough to finish it, yet the opacity has not moved.
  EXPECT_NEAR(Alpha("Menu"), 0.5f, 1e-4f);
  pause->UnpauseGame(true);
  // The 30 frames still owed to the fade, now that game time runs again.
  Step(30);
  EXPECT_FLOAT_EQ(Alpha("Menu"), 1.0f);
}

TEST_F(ViewTest, a_fade_started_while_paused_keeps_real_time_after_the_game_resumes) {
  GameView& menu = ViewAt("Menu");
  pause->PauseGame(false, CancellationToken()).Forget();
  // The order matters: the fade picks its clock when it starts, and here the game is already
  // paused.
  menu.Show(CancellationToken()).Forget();
  Step(30);
  EXPECT_NEAR(Alpha("Menu"), 0.5f, 1e-4f);
  pause->UnpauseGame(true);
  Engine::Time::SetTimeScale(0.5f);  // on game time it would now need 60 more frames
  Step(30);
  EXPECT_FLOAT_EQ(Alpha("Menu"), 1.0f);
  // Read after the fade has ended, so the view has to keep its last fade and not return null here.
  EXPECT_TRUE(menu.CurrentFade()->IsUnscaled());
}

TEST_F(ViewTest, a_hide_during_a_show_wins_and_fades_out_from_the_opacity_reached) {
  GameView& menu = ViewAt("Menu");
  Counts& c = Count(menu);
  Task<> show = menu.Show(CancellationToken());
  Step(30);
  Task<> hide = menu.Hide(CancellationToken());
  // The hide ends the show's task before it returns, and as a success. Code awaiting the show
  // therefore runs on, and only the missing OnShow tells that the view was never fully shown.
  EXPECT_TRUE(show.IsCompletedSuccessfully());  // its fade was killed
  EXPECT_EQ(c.shown, 0);
  EXPECT_FALSE(Group("Menu").Interactable());
  Step(30);
  // The hide takes its full second from wherever it starts: from 0.5 down to 0 over 60 frames, so
  // 0.25 after 30.
  EXPECT_NEAR(Alpha("Menu"), 0.25f, 1e-4f);
  Step(30);
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
  EXPECT_FALSE(menu.gameObject().ActiveSelf());
  EXPECT_EQ(c.shown, 0);
  EXPECT_EQ(c.hidden, 1);
}

TEST_F(ViewTest, a_show_during_a_hide_wins_and_the_hide_neither_deactivates_nor_shows_the_previous_window) {
  GameView& menu = ViewAt("Menu");
  GameView& settings = ViewAt("Settings");
  Counts& c = Count(settings);
  // The menu is handed over as the window to bring back once the settings view is hidden.
  settings.Show(&menu, CancellationToken()).Forget();
  Step(60);
  Task<> hide = settings.Hide(CancellationToken());
  Step(30);
  Task<> show = settings.Show(CancellationToken());
  // The overtaken hide ends as a success too, but skips what follows its fade: no deactivation, no
  // OnHide and no show of the menu.
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
  EXPECT_TRUE(settings.gameObject().ActiveSelf());
  EXPECT_EQ(c.hidden, 0);
  EXPECT_FALSE(menu.Visible());
  Step(30);
  // The hide had come down to 0.5, and the new show climbs from there to 1 in 60 frames, so it
  // stands at 0.75 after 30.
  EXPECT_NEAR(Alpha("Settings"), 0.75f, 1e-4f);
  Step(30);
  EXPECT_TRUE(show.IsCompletedSuccessfully());
  // One for the first show and one for this one; the hide between them did not count.
  EXPECT_EQ(c.shown, 2);
  EXPECT_FALSE(menu.Visible());
}

TEST_F(ViewTest, a_view_shown_with_a_previous_window_shows_it_again_once_hidden) {
  GameView& menu = ViewAt("Menu");
  GameView& settings = ViewAt("Settings");
  Counts& menuCounts = Count(menu);
  Counts& settingsCounts = Count(settings);
  settings.Show(CancellationToken()).Forget();
  Step(60);
  // Already visible: the window is still kept.
  EXPECT_TRUE(settings.Show(&menu, CancellationToken()).IsCompleted());

  // This hide lasts two fades: 60 frames for the settings view itself and 60 more for the menu
  // that it shows and awaits.
  Task<> hide = settings.Hide(CancellationToken());
  Step(60);
  EXPECT_FALSE(settings.gameObject().ActiveSelf());
  EXPECT_EQ(settingsCounts.hidden, 1);
  EXPECT_TRUE(menu.Visible());
  EXPECT_FALSE(hide.IsCompleted());  // it awaits the menu's show
  Step(60);
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
  EXPECT_EQ(menuCounts.shown, 1);
  EXPECT_FLOAT_EQ(Alpha("Menu"), 1.0f);

  // Hiding the hidden view again does not bring the window back.
  menu.Hide(0.0f, CancellationToken()).Forget();
  Step();
  EXPECT_TRUE(settings.Hide(CancellationToken()).IsCompleted());
  Step(60);
  EXPECT_FALSE(menu.Visible());
  EXPECT_EQ(menuCounts.shown, 1);
}

TEST_F(ViewTest, cancelling_a_show_stops_its_fade_where_it_is_and_the_show_still_ends_normally) {
  GameView& menu = ViewAt("Menu");
  Counts& c = Count(menu);
  CancellationTokenSource cts;
  Task<> show = menu.Show(cts.Token());
  Step(30);
  cts.Cancel();
  // The show ends inside Cancel, with no frame stepped. Unlike a show overtaken by a hide, it
  // still makes the group interactive and raises OnShow.
  EXPECT_TRUE(show.IsCompletedSuccessfully());
  EXPECT_TRUE(Group("Menu").Interactable());
  EXPECT_EQ(c.shown, 1);
  Step(30);
  // The opacity stays at the 0.5 it had reached: a cancelled show leaves a usable view that is
  // half transparent.
  EXPECT_NEAR(Alpha("Menu"), 0.5f, 1e-4f);
}

TEST_F(ViewTest, a_cancelled_hide_still_deactivates_and_asks_the_previous_window_to_show_with_that_token) {
  GameView& menu = ViewAt("Menu");
  GameView& settings = ViewAt("Settings");
  Counts& menuCounts = Count(menu);
  Counts& settingsCounts = Count(settings);
  settings.Show(&menu, CancellationToken()).Forget();
  Step(60);
  CancellationTokenSource cts;
  Task<> hide = settings.Hide(cts.Token());
  Step(30);
  cts.Cancel();
  // Everything after the fade runs inside Cancel as well: the deactivation, OnHide and the start
  // of the menu's show.
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
  EXPECT_FALSE(settings.gameObject().ActiveSelf());
  EXPECT_EQ(settingsCounts.hidden, 1);
  // The fade was stopped and not finished, so the group keeps its 0.5 although its object is
  // inactive.
  EXPECT_NEAR(Alpha("Settings"), 0.5f, 1e-4f);
  // The menu's show took the cancelled token: its await ended at once, its fade goes on.
  EXPECT_TRUE(menu.Visible());
  EXPECT_EQ(menuCounts.shown, 1);
  // The menu's fade began after the cancellation, so nothing stops it and it needs its full 60
  // frames.
  Step(60);
  EXPECT_FLOAT_EQ(Alpha("Menu"), 1.0f);
}

// One kind of view and the opacities expected of it at a transparency of 0.3. The name finds the
// view in the scene and also names the test.
struct TransparencyCase {
  const char* view;
  float opacityAtOnce;   // right after Show
  float opacityHalfway;  // after half the fade
};
void PrintTo(const TransparencyCase& c, std::ostream* os) { *os << c.view; }

class ViewTransparencyTest : public ViewTest, public testing::WithParamInterface<TransparencyCase> {};

TEST_P(ViewTransparencyTest, a_show_fades_to_one_minus_transparency_when_the_view_carries_a_transparency_component) {
  const TransparencyCase& c = GetParam();
  // Set before the show, because a new value alone does not reach a group that is already shown.
  settings->SetTransparency(0.3f);
  ViewAt(c.view).Show(CancellationToken()).Forget();
  EXPECT_NEAR(Alpha(c.view), c.opacityAtOnce, 1e-4f);
  Step(30);
  EXPECT_NEAR(Alpha(c.view), c.opacityHalfway, 1e-4f);
  Step(30);
  // The target is 1 - 0.3 = 0.7 for the two views with a transparency component and 1 for the view
  // without one. Wrapping the literal in a std::string makes this compare the text and not two
  // pointers.
  EXPECT_NEAR(Alpha(c.view), c.view == std::string("Settings") ? 1.0f : 0.7f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ViewTransparencyTest,
                         testing::Values(TransparencyCase{"Settings", 0.0f, 0.5f},  // none: to 1
                                         TransparencyCase{"Dimmed", 0.0f, 0.35f},   // record: gradual
                                         TransparencyCase{"Solid", 0.7f, 0.7f}),    // enabling sets it
                         [](const testing::TestParamInfo<TransparencyCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each name has to be unique in the suite.
                           return std::string(info.param.view);
                         });

TEST_F(ViewTest, a_transparent_group_follows_the_setting_on_each_update_and_ignores_the_groups_above) {
  GameView& solid = ViewAt("Solid");
  EXPECT_TRUE(Group("Solid").IgnoreParentGroups());
  solid.Show(0.0f, CancellationToken()).Forget();
  Step();
  settings->SetTransparency(0.5f);
  // The test has set no transparency before this one, so the 0.7 comes from the value the settings
  // start with, 0.3.
  EXPECT_NEAR(Alpha("Solid"), 0.7f, 1e-4f);  // only UpdateTransparency applies a new value
  settings->UpdateTransparency();
  EXPECT_NEAR(Alpha("Solid"), 0.5f, 1e-4f);

  // Its hide is gradual.
  solid.Hide(CancellationToken()).Forget();
  Step(30);
  // Halfway from the 0.5 just applied down to 0.
  EXPECT_NEAR(Alpha("Solid"), 0.25f, 1e-4f);

  Engine::Destroy(solid.gameObject());
  Step();
  // The destroyed component must have taken its listener off the settings, which live on;
  // otherwise the next update would call into a dead object.
  EXPECT_FALSE(settings->OnUpdateTransparency.HasListeners());
  settings->UpdateTransparency();  // nothing is left to call
}

TEST_F(ViewTest, the_highlight_pulses_its_part_and_turning_it_off_or_hiding_sets_the_scale_back_to_one) {
  GameView& menu = ViewAt("Menu");
  Engine::Transform& play = At<Engine::RectTransform>("Canvas/Menu/Play").transform();
  // Turning off a pulse that was never started must be harmless and must leave no tween behind.
  menu.SetHighLight(false);  // never on: only the scale
  EXPECT_EQ(play.LocalScale(), glm::vec3(1.0f));
  EXPECT_FALSE(Engine::IsTweening(play));

  menu.Show(0.0f, CancellationToken()).Forget();
  menu.SetHighLight(true);
  menu.SetHighLight(true);  // a second pulse replaces the first
  Step(20);
  EXPECT_GT(play.LocalScale().x, 1.0f);
  // By now the zero-second show has ended, so the one active tween is the pulse. Two pulses on the
  // same transform would count 2 and fight over its scale.
  EXPECT_EQ(tweens.ActiveCount(), 1u);

  menu.SetHighLight(false);
  EXPECT_EQ(play.LocalScale(), glm::vec3(1.0f));
  EXPECT_FALSE(Engine::IsTweening(play));

  menu.SetHighLight(true);
  Step(20);
  menu.Hide(CancellationToken()).Forget();
  // Checked with no frame stepped: the scale goes back when the hide begins, not when its fade
  // ends.
  EXPECT_EQ(play.LocalScale(), glm::vec3(1.0f));
  EXPECT_FALSE(Engine::IsTweening(play));
}

// What was asked for and each fade's end are info lines; the steps between are debug lines.
TEST_F(ViewTest, a_view_with_log_enabled_writes_each_step_of_its_fades) {
  // Only this view has its log enabled, so the starts of the others leave nothing here. Its hide
  // at the start is a debug line, while the end of a requested hide below is an info line.
  EXPECT_EQ(startLines, std::vector<std::string>{"debug: DESACTIVAR Logged"});

  GameView& logged = ViewAt("Logged");
  logged.Show(CancellationToken()).Forget();
  Step(12);
  // The pause comes between the show and the hide so that both values of Paused appear in the
  // lines. The hide still finishes within 12 frames, since a fade started while paused runs on
  // real time.
  pause->PauseGame(false, CancellationToken()).Forget();
  logged.Hide(CancellationToken()).Forget();
  Step(12);
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) lines.push_back(Tagged(line));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Show View Logged",
                       "debug: Show View before Tween Logged, Paused = False",
                       "debug: ACTIVAR Logged",
                       "Show View after Tween Logged, Paused = False",
                       "Hide View Logged",
                       "debug: Hide View before Tween Logged, Paused = True",
                       "Hide View after Tween Logged, Paused = True",
                       "DESACTIVAR Logged, Paused = True",
                   }));
}

TEST_F(ViewTest, a_show_or_hide_that_finds_the_view_so_already_writes_no_line) {
  GameView& logged = ViewAt("Logged");
  logged.Show(CancellationToken()).Forget();
  Step(12);
  // Drops the lines of the first, real show, so that what follows holds just the repeated requests
  // and the hide.
  log.Clear();
  // Asked every frame while it is shown (a prompt kept up while the player looks at the door).
  for (int frame = 0; frame < 3; ++frame) {
    logged.Show(CancellationToken()).Forget();
    Step(1);
  }
  logged.Hide(CancellationToken()).Forget();
  Step(12);
  // The view is hidden by now, so this request must add no second "Hide View" line.
  logged.Hide(CancellationToken()).Forget();
  std::vector<std::string> lines;
  for (const auto& line : log.Lines())
    if (line.text == "Show View Logged" || line.text == "Hide View Logged") lines.push_back(line.text);
  // Three repeated shows and two hides leave a single line. The lines of the steps in between are
  // filtered out above, as they are not what is tested.
  EXPECT_EQ(lines, std::vector<std::string>{"Hide View Logged"});
}

TEST_F(ViewTest, a_view_without_a_canvas_group_says_so_on_every_show_and_still_shows) {
  GameView& bare = ViewAt("Bare");
  Counts& c = Count(bare);
  Task<> show = bare.Show(CancellationToken());
  // With no group there is nothing to fade, so the show is over before the call returns, and it
  // still activates the object and raises OnShow.
  EXPECT_TRUE(show.IsCompletedSuccessfully());
  EXPECT_TRUE(bare.gameObject().ActiveSelf());
  EXPECT_EQ(c.shown, 1);
  EXPECT_EQ(log.Count("Canvas null en Bare"), 1u) << log.Text();

  // A view whose group was cleared takes its object's group again, after the same line.
  GameView& menu = ViewAt("Menu");
  menu.SetCanvasGroup(nullptr);
  menu.Show(0.0f, CancellationToken()).Forget();
  // The show has looked the group up on the view's own object again, so clearing it does not last
  // beyond the next show.
  EXPECT_EQ(menu.CanvasGroup(), &Group("Menu"));
  EXPECT_EQ(log.Count("Canvas null en Menu"), 1u) << log.Text();
  Step();
  EXPECT_FLOAT_EQ(Alpha("Menu"), 1.0f);
}

}  // namespace
}  // namespace Orvalis::Views
