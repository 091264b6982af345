// Whole games of the main sequence over stand-ins that write down what they are asked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MainSequenceFixture.h"
#include "flow/audio/GetMixerResult.h"
#include "platform/async/TaskRuntime.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/device/Application.h"
#include "platform/render/lighting/RenderSettings.h"

namespace Orvalis::Game {
namespace {

using namespace Orvalis::Testing;

class PellionGameTest : public MainSequenceFixture {};

TEST_F(PellionGameTest, a_completed_game_plays_the_credits_shows_the_completion_view_and_returns_to_the_menu) {
  // One answer is used for each wait at the menu: true starts a game and false closes. This run
  // therefore waits twice, and "Menu StartGame" both opens and closes the list below.
  Run({true, false});
  UntilLife(1);
  EXPECT_TRUE(playerObject.ActiveSelf());
  EXPECT_TRUE(player.canMove);
  Achieve("GameCompleted");
  UntilEnd();

  EXPECT_TRUE(sequence.Result());
  // The list names only the calls whose order matters; others may fall between them. Calls that
  // must happen exactly once are therefore counted separately.
  EXPECT_TRUE(InOrder({"Menu StartGame", "Transition Show", "Restarter StartGame", "Puzzles ShowTutorialPuzzle",
                       "Input SpawnPlayer", "Services InitializeGame", "Restarter StartLevel", "Input InitPlayerInput",
                       "Puzzles SetCurrentPuzzleShown", "Transition Hide 1.25", "Services OnStartNewDay",
                       "Input StopPlayerInput", "Transition Show 0", "Services SetToSilence", "Services PreviewStop",
                       "Transition Show 1", "Restarter EndGame", "Cutscenes Play Credits 110 true false",
                       "Transition Hide 1", "Complete Show", "Complete ShowGameComplete 'endgame_ui_text_challenge'",
                       "Transition Show", "Cutscenes Stop Credits", "Cutscenes StopAll", "Menu Show 0.5",
                       "Menu StartGame"}));
  EXPECT_EQ(Count("Restarter EndGame"), 1u);
  EXPECT_EQ(audio->stopAlls, 1);
  EXPECT_EQ(player.resets, 1);
  EXPECT_FALSE(playerObject.ActiveSelf());
  EXPECT_EQ(runtime.GetSceneByName("Game"), nullptr);
  EXPECT_NE(runtime.GetSceneByName("Menu"), nullptr);
  EXPECT_EQ(analytics->Names(), (Lines{"StartSession", "ClickStartGame", "StartGame", "GameCompleted"}));
  // Lifes is 3 because no life was lost, and Plays is 0 because no game was finished before this
  // one.
  EXPECT_EQ(Param(Sent("GameCompleted"), "Lifes"), Analytics::AnalyticsValue(std::int32_t{3}));
  EXPECT_EQ(Param(Sent("GameCompleted"), "Plays"), Analytics::AnalyticsValue(std::int32_t{0}));
  // Both menu visits start the music, fade it in and fade it out when answered. "Stop" appears
  // once, since only the first answer loads a game scene.
  EXPECT_EQ(music->calls, (Lines{"Play Menu", "Fade 1 2", "Fade 0 0.75", "Stop", "Play Menu", "Fade 1 2",
                                 "Fade 0 0.75"}))
      << "the game scene's load stops the music";
}

TEST_F(PellionGameTest, the_completion_view_waits_for_the_back_to_menu_button_and_is_empty_on_hard) {
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  complete.waitForBack = true;
  Run({true, false});
  UntilLife(1);
  Achieve("GameCompleted");
  ASSERT_TRUE(StepUntil([&] { return Count("Complete ShowGameComplete ''") == 1; }, 600)) << Joined();
  StepSeconds(5.0);
  EXPECT_FALSE(sequence.IsCompleted());
  EXPECT_EQ(Count("Cutscenes Stop Credits"), 0u) << "the credits go on behind the view";
  complete.back.SetResult();
  UntilEnd();
  EXPECT_TRUE(InOrder({"Complete ShowGameComplete ''", "Transition Show", "Cutscenes Stop Credits"}));
}

// One way to lose a game. The number of lives must match what the mode grants, because the test
// raises exactly that many deaths and derives the expected journal and events from it.
struct LossCase {
  Data::DifficultyMode mode;
  int lives;
  std::string gameOverCutscene;
  std::string subtitle;
};

class PellionGameLossTest : public PellionGameTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(PellionGameLossTest, a_game_lost_over_all_lives_ends_in_game_over_with_the_subtitle_of_the_last_cutscene) {
  const LossCase& c = GetParam();
  settings->SetDifficultyMode(c.mode);
  gameOverCutscenes.cutsceneName = c.gameOverCutscene;
  Run({true, false});
  // Each pass waits for the next life before raising its death, so three lives need lives 1, 2 and
  // 3 to begin in turn.
  for (int life = 1; life <= c.lives; ++life) {
    UntilLife(life);
    // A fatal failure inside a helper returns only from that helper, so the loop has to stop the
    // test itself.
    if (HasFatalFailure()) return;
    player.OnDeadByAccident.Raise();
  }
  UntilEnd();

  Lines expected;
  // Adds one block for each death that leaves lives: for three lives, left is 2 and then 1. With a
  // single life the loop adds nothing and the expected list starts at the game-over part.
  for (int left = c.lives - 1; left > 0; --left) {
    for (const auto& line : Lines{"Transition Show 3", "Transition ShowTitle '" + std::to_string(left) + " lives left' ''",
                                  "LifeProgress ShowLifeProgress", "LifeProgress Hide", "Puzzles ShowNextPuzzle",
                                  "Input SpawnPlayer", "Services OnStartNewDay"})
      expected.push_back(line);
  }
  // The last death takes another path, with "Transition Show 2" and no lives-left title, and ends
  // the game before the cutscene plays.
  for (const auto& line : Lines{"Services StopChase", "Transition Show 2", "Services SetToSilence", "Restarter EndGame",
                                "Transition Show 2", "Transition Hide 1",
                                "Cutscenes Play " + c.gameOverCutscene + " 5 true false",
                                "GameOver ShowGameOver '" + c.subtitle + "'", "Cutscenes Stop " + c.gameOverCutscene,
                                "GameOver Hide", "Cutscenes StopAll", "Menu StartGame"})
    expected.push_back(line);
  EXPECT_TRUE(InOrder(expected));
  EXPECT_EQ(Count("Services OnStartNewDay"), static_cast<size_t>(c.lives));
  EXPECT_EQ(Count("Transition Show 3"), static_cast<size_t>(c.lives - 1));
  EXPECT_EQ(audio->stopAlls, 1) << "sounds go on after a death with lives left";

  Lines names;
  for (int i = 0; i < c.lives; ++i) names.push_back("PlayerDead");
  // With three lives the names become StartSession, ClickStartGame, StartGame, three times
  // PlayerDead, then GameOver.
  names.insert(names.begin(), {"StartSession", "ClickStartGame", "StartGame"});
  names.push_back("GameOver");
  EXPECT_EQ(analytics->Names(), names);
  // The event carries the lives left after the death, so three lives give 2, 1 and 0.
  for (int i = 0; i < c.lives; ++i)
    EXPECT_EQ(Param(Sent("PlayerDead", i), "Lifes"), Analytics::AnalyticsValue(std::int32_t(c.lives - 1 - i)));
  EXPECT_EQ(Param(Sent("GameOver"), "Plays"), Analytics::AnalyticsValue(std::int32_t{0}));
  // Only Easy and Hard are told apart here, so a case with another mode needs its name added to
  // this expression.
  EXPECT_EQ(Param(Sent("GameOver"), "GameMode"), Analytics::AnalyticsValue(std::string(c.mode == Data::DifficultyMode::Hard ? "Hard" : "Easy")));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PellionGameLossTest,
    ::testing::Values(LossCase{Data::DifficultyMode::Easy, 3, "GameOver1", "gameover_ui_text_subtitle1"},
                      LossCase{Data::DifficultyMode::Hard, 1, "GameOver2", "gameover_ui_text_subtitle2"}));

TEST_F(PellionGameTest, the_game_over_screen_stays_nine_seconds_of_game_time) {
  // Hard grants one life, so the first death already leads to the game-over screen.
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  Run({true, false});
  UntilLife(1);
  player.OnDeadByAccident.Raise();
  ASSERT_TRUE(StepUntil([&] { return Count("GameOver ShowGameOver 'gameover_ui_text_subtitle2'") == 1; }, 1200));
  // The two steps bracket the nine seconds: still up at 8.9, hidden by 9.1.
  StepSeconds(8.9);
  EXPECT_EQ(Count("GameOver Hide"), 0u);
  StepSeconds(0.2);
  EXPECT_EQ(Count("GameOver Hide"), 1u);
}

TEST_F(PellionGameTest, play_again_on_the_completion_view_starts_the_next_game_without_the_menu) {
  // The view answers "play again" once and goes back to the menu after that, so the second menu
  // answer is not used until the second game is over.
  complete.playAgainTimes = 1;
  Run({true, false});
  UntilLife(1);
  Achieve("GameCompleted");
  // Lives are counted over the whole run, not per game, so life 2 here is the first life of the
  // second game.
  UntilLife(2);
  EXPECT_EQ(Count("Menu StartGame"), 1u) << Joined();
  EXPECT_EQ(Count("Restarter StartGame"), 2u);
  EXPECT_NE(runtime.GetSceneByName("Game"), nullptr);
  // The game scene replaces the menu scene, and playing again does not bring the menu back in
  // between.
  EXPECT_EQ(runtime.GetSceneByName("Menu"), nullptr);
  EXPECT_TRUE(InOrder({"Complete ShowGameComplete 'endgame_ui_text_challenge'", "Cutscenes Stop Credits",
                       "Cutscenes StopAll", "Transition Show", "Restarter StartGame"}));
  // The second game's completion answers back to menu: the menu waits again.
  Achieve("GameCompleted");
  UntilEnd();
  EXPECT_EQ(Count("Menu StartGame"), 2u);
  // The second game is announced by ClickPlayAgain in place of ClickStartGame, while StartGame is
  // sent for both.
  EXPECT_EQ(analytics->Names(), (Lines{"StartSession", "ClickStartGame", "StartGame", "GameCompleted",
                                       "ClickPlayAgain", "StartGame", "GameCompleted"}));
  EXPECT_EQ(Param(Sent("GameCompleted", 1), "Plays"), Analytics::AnalyticsValue(std::int32_t{1}));
}

// A button of the game-over screen and its outcome. Playing again leaves the menu at its first
// wait, while going back adds a second one.
struct ChoiceCase {
  bool playAgain;
  size_t menuWaits;  // "Menu StartGame" once the choice has been answered
};
class PellionGameOverChoiceTest : public PellionGameTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PellionGameOverChoiceTest, a_button_of_the_game_over_screen_ends_its_nine_seconds_early) {
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  Run({true, false});
  UntilLife(1);
  player.OnDeadByAccident.Raise();
  ASSERT_TRUE(StepUntil([&] { return Count("GameOver ShowGameOver 'gameover_ui_text_subtitle2'") == 1; }, 1200));
  StepSeconds(2.0);
  // The choice arrives two seconds into the nine, so a Hide within the next tenth of a second can
  // only come from the button.
  gameOverView.OnChoice.Raise(GetParam().playAgain);
  StepSeconds(0.1);
  EXPECT_EQ(Count("GameOver Hide"), 1u) << "seven seconds early";
  // Waiting for either outcome lets a wrong choice fail on the counts below instead of running
  // into the step limit.
  ASSERT_TRUE(StepUntil([&] { return Count("Menu StartGame") == 2 || Count("Restarter StartGame") == 2; }, 1200))
      << Joined();
  EXPECT_EQ(Count("Menu StartGame"), GetParam().menuWaits) << Joined();
  EXPECT_EQ(Count("Restarter StartGame"), GetParam().playAgain ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PellionGameOverChoiceTest,
                         ::testing::Values(ChoiceCase{true, 1}, ChoiceCase{false, 2}));

TEST_F(PellionGameTest, leaving_through_the_pause_screen_covers_the_screen_and_sends_game_closed) {
  // The two ad counts differ, so mixing them up in the event would show.
  ads->interstitialsLastGame = 2;
  ads->rewardedLastGame = 1;
  Run({true, false});
  UntilLife(1);
  input.OnBackToMainMenu.Raise();
  EXPECT_FALSE(sequence.IsCompleted());
  UntilEnd();
  EXPECT_TRUE(InOrder({"Transition Show 1", "Input StopPlayerInput", "Transition Show 0", "Services SetToSilence",
                       "Transition Show 2", "Restarter EndGame", "Cutscenes StopAll", "Menu StartGame"}));
  EXPECT_EQ(Count("LifeProgress ShowLifeProgress"), 0u);
  EXPECT_EQ(analytics->Names(), (Lines{"StartSession", "ClickStartGame", "StartGame", "GameClosed"}));
  ASSERT_NE(Sent("GameClosed"), nullptr);
  // The whole parameter set is compared, so an extra or missing entry fails as well. Lifes stays 3
  // because leaving costs no life.
  EXPECT_EQ(Sent("GameClosed")->parameters, (Analytics::AnalyticsParameters{{"GameMode", std::string("Easy")},
                                                                            {"Lifes", std::int32_t{3}},
                                                                            {"InterstitialAds", std::int32_t{2}},
                                                                            {"RewardedAds", std::int32_t{1}},
                                                                            {"Plays", std::int32_t{0}}}));
}

// The leaving handler covers the screen for a second before the life ends; a death meanwhile must
// not cost the last life and turn the leaving into a game over.
TEST_F(PellionGameTest, a_death_while_the_leaving_transition_covers_the_screen_does_not_turn_it_into_game_over) {
  // With only one life, a death that still counted would end in game over rather than GameClosed.
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  Run({true, false});
  UntilLife(1);
  input.OnBackToMainMenu.Raise();
  StepSeconds(0.5);
  player.OnDeadByAccident.Raise();
  UntilEnd();
  EXPECT_EQ(settings->CurrentGameLifes(), 1);
  EXPECT_EQ(analytics->Names(), (Lines{"StartSession", "ClickStartGame", "StartGame", "GameClosed"}));
  EXPECT_EQ(Count("GameOver ShowGameOver 'gameover_ui_text_subtitle2'"), 0u);
}

TEST_F(PellionGameTest, of_two_ends_in_one_frame_the_first_decides) {
  Run({true, false});
  UntilLife(1);
  // Both ends are raised without a step between them, so they fall into the same frame. The death
  // coming second must neither cost a life nor send PlayerDead.
  Achieve("GameCompleted");
  player.OnDeadByAccident.Raise();
  UntilEnd();
  EXPECT_EQ(settings->CurrentGameLifes(), 3);
  EXPECT_EQ(Count("Complete ShowGameComplete 'endgame_ui_text_challenge'"), 1u);
  EXPECT_EQ(analytics->Names(), (Lines{"StartSession", "ClickStartGame", "StartGame", "GameCompleted"}));
}

TEST_F(PellionGameTest, a_death_during_the_first_half_second_ends_the_life_once_it_is_set_up) {
  Run({true, false});
  // The player's input is set up before the life counts as started, so this death arrives while
  // the setup is still running.
  ASSERT_TRUE(StepUntil([&] { return Count("Input InitPlayerInput") == 1; }, 600));
  player.OnDeadByAccident.Raise();
  UntilLife(1);
  // The early death is kept until the day has started and is then handled like any other. Lives
  // remain, so the cover used between lives follows.
  EXPECT_TRUE(InOrder({"Services OnStartNewDay", "Input StopPlayerInput", "Transition Show 3"}));
}

TEST_F(PellionGameTest, two_games_in_one_run_start_fresh_and_count_the_plays) {
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  Run({true, true, false});
  UntilLife(1);
  // A Ref reads as null once its object is destroyed, so holding the first game's starter shows
  // whether that game's scene is really gone.
  Engine::Ref<EnemiesStarter> firstStarter(starter);
  // Achieved in the first game so that there is something for the reset between games to clear.
  Achieve("Opened");
  player.OnDeadByAccident.Raise();
  UntilLife(2);
  EXPECT_EQ(gameScenesBuilt, 2);
  EXPECT_EQ(firstStarter.Get(), nullptr) << "the first game's scene is gone";
  EXPECT_FALSE(events->GetCheckableEvent("Opened")->Achieved()) << "checkable events reset after a game";
  EXPECT_EQ(settings->CurrentGameLifes(), 1);
  player.OnDeadByAccident.Raise();
  UntilEnd();
  EXPECT_EQ(Param(Sent("GameOver", 0), "Plays"), Analytics::AnalyticsValue(std::int32_t{0}));
  EXPECT_EQ(Param(Sent("GameOver", 1), "Plays"), Analytics::AnalyticsValue(std::int32_t{1}));
  EXPECT_EQ(Param(Sent("PlayerDead", 1), "Plays"), Analytics::AnalyticsValue(std::int32_t{1}));
  EXPECT_EQ(game->GameLoops(), 2);
  EXPECT_EQ(Count("Restarter StartGame"), 2u);
  EXPECT_EQ(Count("Restarter StartLevel"), 2u);
  EXPECT_EQ(Count("Restarter EndGame"), 2u);
  // Two games need three waits at the menu: one before each game and one that closes the run.
  EXPECT_EQ(Count("Menu StartGame"), 3u);
  EXPECT_EQ(Count("Codes GeneratePassword"), 3u) << "a new code before every menu";
  EXPECT_EQ(Count("Traps OnStartGame 1 1"), 2u);
  EXPECT_EQ(Count("DoorTrigger Init"), 2u);
}

TEST_F(PellionGameTest, only_the_generators_active_when_the_run_begins_draw_codes) {
  Engine::GameObject& shelved = Create("Shelved", &main.transform());
  FakePasswordGenerator& unused = shelved.AddComponent<FakePasswordGenerator>();
  unused.journal = &journal;
  unused.who = "Shelved";
  // It has to be inactive before Run, because that is when the generators are collected.
  shelved.SetActive(false);
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  Run({true, false});
  UntilLife(1);
  shelved.SetActive(true);  // too late: the generators were collected when the run began
  player.OnDeadByAccident.Raise();
  UntilEnd();
  // The active generator draws once for the menu that starts the game and once for the one that
  // closes the run.
  EXPECT_EQ(Count("Codes GeneratePassword"), 2u);
  EXPECT_EQ(Count("Shelved GeneratePassword"), 0u);
}

TEST_F(PellionGameTest, a_game_started_left_and_started_again_ten_times_leaves_no_tasks_behind) {
  // Eleven starts, the first and ten more, followed by the answer that closes the run.
  Run({true, true, true, true, true, true, true, true, true, true, true, false});
  std::vector<size_t> liveTasks;
  for (size_t game = 1; game <= 11; ++game) {
    UntilLife(game);
    // Sampled at the same point of each game, right after its life begins, so the counts can be
    // compared with each other.
    liveTasks.push_back(Engine::TaskRuntime::LiveFrameCount());
    input.OnBackToMainMenu.Raise();
  }
  UntilEnd();
  EXPECT_EQ(gameScenesBuilt, 11);
  // The second game is the baseline, so whatever sets the first game apart does not count. A task
  // left behind by each game would make the later counts grow.
  for (size_t game = 2; game < liveTasks.size(); ++game)
    EXPECT_EQ(liveTasks[game], liveTasks[1]) << "live tasks at the start of game " << game + 1;
}

TEST_F(PellionGameTest, the_main_object_survives_scene_loads_and_asks_for_sixty_frames_without_vsync_or_sleep) {
  // Switched on beforehand so that the 0 read below must come from the run itself.
  Engine::QualitySettings::SetVSyncCount(1);
  Run({false});
  EXPECT_EQ(main.GetScene(), &runtime.DontDestroyOnLoadScene());
  EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(Engine::QualitySettings::VSyncCount(), 0);
  EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::NeverSleep);
}

TEST_F(PellionGameTest, a_game_starts_with_the_options_applied_to_fog_and_the_controls_hints_widget) {
  settings->SetDarker(true);
  settings->SetControlHints(true);
  // Starting from 0 makes the 1 below the result of the control hints option, and the counter
  // shows that the widget is told once.
  hintsWidget.selected = 0;
  int updates = 0;
  auto updated = hintsWidget.OnUpdateValue.Add([&] { ++updates; });
  Run({true, false});
  UntilLife(1);
  EXPECT_TRUE(Engine::RenderSettings::Fog());
  EXPECT_EQ(hintsWidget.selected, 1);
  EXPECT_EQ(updates, 1);
}

TEST_F(PellionGameTest, a_life_that_begins_while_a_cutscene_plays_uncovers_after_200_ms_over_half_a_second) {
  cutscenes->playing = true;
  Run({true, false});
  UntilLife(1);
  EXPECT_EQ(Count("Transition Hide 0.5"), 0u);
  // Just past the 200 ms delay: the uncovering has been asked for by now, and had not been when
  // the life began.
  StepSeconds(0.25);
  EXPECT_EQ(Count("Transition Hide 0.5"), 1u);
  EXPECT_EQ(Count("Transition Hide 1.25"), 0u);
}

TEST_F(PellionGameTest, a_game_without_a_pause_view_ends_the_sequence_with_an_error) {
  canvas->views = {Engine::Ref<Views::View>(complete), Engine::Ref<Views::View>(gameOverView)};
  Run({true, false});
  // The result of this wait is ignored because the next line asserts it. A task that ended with an
  // error is completed too, so success is checked separately.
  StepUntil([&] { return sequence.IsCompleted(); }, 600);
  ASSERT_TRUE(sequence.IsCompleted());
  EXPECT_FALSE(sequence.IsCompletedSuccessfully());
  EXPECT_TRUE(log.Contains("no pause view")) << log.Text();
}

TEST_F(PellionGameTest, closing_from_the_main_menu_fades_the_menu_music_out_and_never_loads_the_game) {
  Run({false});
  UntilEnd();
  EXPECT_TRUE(sequence.Result());
  // The music fades out but is not stopped, because the stop belongs to loading the game scene.
  EXPECT_EQ(music->calls, (Lines{"Play Menu", "Fade 1 2", "Fade 0 0.75"}));
  EXPECT_EQ(gameScenesBuilt, 0);
  EXPECT_EQ(analytics->Names(), (Lines{"StartSession"}));
  EXPECT_NE(runtime.GetSceneByName("Menu"), nullptr);
}

TEST_F(PellionGameTest, without_skip_intro_the_introduction_plays_with_the_reverb_held_and_then_stops) {
  settings->SetSkipIntro(false);
  auto mixer = Engine::AudioMixer::Create("SFX", {{"SFXReverbVolume", 5.0f}});
  audio->sfxMixer = std::make_shared<Audio::GetMixerResult>(mixer.get());
  // This value and the later one start at 1, which matches neither expected reading, so a read
  // that fails cannot pass unnoticed.
  float reverbDuringIntroduction = 1.0f;
  // Reads the mixer at the moment a cutscene starts, the only point where the held value can be
  // seen from outside.
  cutscenes->onPlay = [&](const std::string&) { mixer->GetFloat("SFXReverbVolume", reverbDuringIntroduction); };
  Run({true, false});
  UntilLife(1);
  EXPECT_EQ(reverbDuringIntroduction, -80.0f);
  float reverbAfter = 1.0f;
  mixer->GetFloat("SFXReverbVolume", reverbAfter);
  // Afterwards the reverb is set to 0, not back to the 5 the mixer was created with.
  EXPECT_EQ(reverbAfter, 0.0f);
  EXPECT_TRUE(InOrder({"Restarter StartGame", "Cutscenes Play Introduction 2 true true", "Transition Hide 0.5",
                       "Transition Show 1", "Cutscenes Stop Introduction", "Puzzles ShowTutorialPuzzle"}));
  EXPECT_EQ(Param(Sent("StartGame"), "SkipIntro"), Analytics::AnalyticsValue(false));
}

TEST_F(PellionGameTest, with_skip_intro_no_introduction_plays_and_the_reverb_is_never_touched) {
  auto mixer = Engine::AudioMixer::Create("SFX", {{"SFXReverbVolume", 5.0f}});
  audio->sfxMixer = std::make_shared<Audio::GetMixerResult>(mixer.get());
  Run({true, false});
  UntilLife(1);
  float reverb = 0.0f;
  mixer->GetFloat("SFXReverbVolume", reverb);
  // Holding and releasing the reverb would leave 0 here, so the original 5 shows that the mixer
  // was left alone.
  EXPECT_EQ(reverb, 5.0f);
  EXPECT_EQ(Count("Cutscenes Play Introduction 2 true true"), 0u);
  EXPECT_EQ(Param(Sent("ClickStartGame"), "SkipIntro"), Analytics::AnalyticsValue(true));
}

TEST_F(PellionGameTest, the_objective_title_shows_only_without_the_tutorial) {
  settings->SetTutorial(false);
  Run({true, false});
  UntilLife(1);
  EXPECT_EQ(Count("Transition ShowTitle 'Find the way out' ''"), 1u);
}

// The tutorial is on unless a test turns it off, so nothing needs setting here.
TEST_F(PellionGameTest, with_the_tutorial_no_objective_title_shows) {
  Run({true, false});
  UntilLife(1);
  EXPECT_EQ(Count("Transition ShowTitle 'Find the way out' ''"), 0u);
}

TEST_F(PellionGameTest, the_game_start_events_carry_the_options_and_never_traps) {
  settings->SetLanguage(4);
  settings->SetSubtitles(false);
  settings->SetDifficultyMode(Data::DifficultyMode::Medium);
  Run({true, false});
  UntilLife(1);
  // Both events must carry the same five parameters, and comparing the whole set also catches an
  // extra one.
  for (const char* name : {"ClickStartGame", "StartGame"}) {
    const auto* sent = Sent(name);
    ASSERT_NE(sent, nullptr) << name;
    EXPECT_EQ(sent->parameters, (Analytics::AnalyticsParameters{{"GameMode", std::string("Medium")},
                                                                 {"WithTraps", false},
                                                                 {"Subtitles", false},
                                                                 {"SkipIntro", true},
                                                                 {"Language", std::int32_t{4}}}))
        << name;
  }
  EXPECT_TRUE(settings->IsPlaying());
  EXPECT_EQ(settings->StartTraps(), 1);
}

TEST_F(PellionGameTest, at_the_end_of_a_life_enabled_open_doors_close_at_once_and_disabled_ones_stay_open) {
  Run({true, false});
  UntilLife(1);
  auto* door = runtime.FindObjectOfType<FakeDoor>();
  ASSERT_NE(door, nullptr);
  // The second door goes into the first door's scene, so the two differ only in being enabled.
  Engine::GameObject& locked = Engine::GameObject::CreateInScene(*door->gameObject().GetScene(), "Locked");
  auto& lockedDoor = locked.AddComponent<FakeDoor>();
  // Disables the component only; its object stays active, and the door starts out open.
  lockedDoor.enabled = false;
  player.OnDeadByAccident.Raise();
  // The player's reset marks the end of the life, and the doors are checked as soon as it has
  // happened.
  ASSERT_TRUE(StepUntil([&] { return player.resets == 1; }, 600));
  EXPECT_FALSE(door->open);
  // The door closed without an animated close, so it was shut in one go.
  EXPECT_EQ(door->animatedCloses, 0);
  EXPECT_TRUE(lockedDoor.open);
}

}  // namespace
}  // namespace Orvalis::Game
