// Cutscenes played by name through the manager, frame by frame: the game hidden and paused around
// the sequence, the order of the end, skipping through the overlay, the sky and the fog, requests
// that overlap, and the failures.
#include <algorithm>

#include "CutsceneSceneTest.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/ui/Button.h"

namespace Orvalis::Testing {
namespace {

using Engine::RenderSettings;
using Engine::Time;

// Drives the cutscene manager by name on a stepped clock and checks what it leaves behind: time
// scale, visible objects, the overlay, the render settings and the order of the journal. Each test
// builds its level with Manager(), adds the overlay if it needs one, starts a request and holds
// its task, then steps time and looks at the task and the shared journal. Manager() has to come
// first, because the first level built also builds the services, and the manager can only be bound
// before that.
struct CutsceneManagerTest : CutsceneSceneTest {
  // fadeOut is the tail the request does not wait for: with the default 2 s, the ten-second
  // cutscene completes its request at 8 s, while 0 waits for the full length.
  Engine::Task<> Play(Game::Cutscenes::CutsceneManager& manager, const std::string& name, float fadeOut = 2.0f,
                      bool keepActive = false, bool showGame = true) {
    return manager.PlayCutscene(name, fadeOut, keepActive, showGame, {});
  }
  // Gives the first occurrence. A line that was never written gives journal.size(), which is
  // greater than the index of every line present.
  size_t Index(const std::string& line) const {
    return static_cast<size_t>(std::find(journal.begin(), journal.end(), line) - journal.begin());
  }
};

TEST_F(CutsceneManagerTest, a_named_cutscene_plays_with_the_game_hidden_and_paused_and_ends_in_order) {
  auto& manager = Manager();
  SkipOverlay();
  Engine::GameObject& ten = At("Ten");
  EXPECT_FALSE(ten.ActiveSelf());  // every cutscene waits inactive
  Engine::Task<> request = Play(manager, "Ten");

  EXPECT_TRUE(manager.IsPlaying());
  EXPECT_TRUE(ten.ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_FALSE(body.ActiveSelf());
  EXPECT_FALSE(huds.gameObject().ActiveSelf());
  EXPECT_EQ(manager.LastCutscenePlayedName(), "Ten");
  // No frame has been stepped yet, so all of this happens inside the call itself. Comparing the
  // whole journal also proves that nothing else was written.
  EXPECT_EQ(journal, (Journal{"Stop", "HideInput", "ManagerBegin", "Ten Begin"}));

  // Unscaled time: the paused game does not hold it. The wait ends once 2 s or less are left.
  StepSeconds(7.9);
  // 7.9 s leaves 2.1 s of the ten, just over the tail; the next 0.2 s leaves 1.9 s.
  EXPECT_FALSE(request.IsCompleted());
  StepSeconds(0.2);
  ASSERT_TRUE(request.IsCompleted());
  EXPECT_FALSE(manager.IsPlaying());
  // The cutscene's own end comes last, so its listeners find the input already shown again.
  EXPECT_LT(Index("ManagerEnd"), Index("ShowInput"));
  EXPECT_LT(Index("ShowInput"), Index("Ten End"));
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(pause->calls, (std::vector<std::string>{"Pause", "Unpause"}));
  EXPECT_TRUE(body.ActiveSelf());
  EXPECT_TRUE(huds.gameObject().ActiveSelf());
  EXPECT_FALSE(ten.ActiveSelf());
}

TEST_F(CutsceneManagerTest, without_showing_the_game_the_request_unpauses_and_still_raises_the_cutscenes_end) {
  auto& manager = Manager();
  SkipOverlay();
  Engine::Task<> request = Play(manager, "Ten", 2.0f, true, false);
  // Half a second past the end of the wait at 8 s, with 1.5 s of the sequence still to run.
  StepSeconds(8.5);
  ASSERT_TRUE(request.IsCompleted());
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(body.ActiveSelf());
  EXPECT_FALSE(huds.gameObject().ActiveSelf());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "ShowInput"), 0);
  EXPECT_EQ(journal.back(), "Ten End");
  EXPECT_TRUE(At("Ten").ActiveSelf());  // kept, playing its tail
}

TEST_F(CutsceneManagerTest, the_skip_button_skips_only_between_the_overlays_fade_in_and_its_hide) {
  auto& manager = Manager();
  Engine::Button& skip = SkipOverlay();
  auto& ten = CutsceneAt("Ten");
  auto* view = dynamic_cast<Views::View*>(controls->overlays.front());
  Engine::Task<> request = Play(manager, "Ten");
  Step();
  skip.Press();  // still fading in
  EXPECT_FALSE(request.IsCompleted());
  // Long enough for the fade-in, yet far from the 8 s at which the request would complete unaided,
  // so only the press can end it.
  StepSeconds(3.0);
  EXPECT_TRUE(view->Visible());
  skip.Press();
  // 10 s with the default half-second tail: the sequence jumps to 9.5 s and the wait ends at once.
  ASSERT_TRUE(request.IsCompleted());
  EXPECT_TRUE(ten.Skipped());
  EXPECT_FALSE(view->Visible());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Ten End"), 1);
  // Runs past the half second that was left after the jump, so a second end raised by the sequence
  // finishing would show in the count.
  StepSeconds(1.0);
  skip.Press();  // hidden: nothing more
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Ten End"), 1);
}

TEST_F(CutsceneManagerTest, a_cutscene_that_cannot_be_skipped_never_shows_the_overlay) {
  auto& manager = Manager();
  SkipOverlay();
  auto* view = dynamic_cast<Views::View*>(controls->overlays.front());
  Engine::Task<> request = Play(manager, "Four", 0.0f);
  StepSeconds(1.0);
  EXPECT_FALSE(view->Visible());
  StepSeconds(3.5);
  EXPECT_TRUE(request.IsCompleted());
  EXPECT_FALSE(view->Visible());
  EXPECT_TRUE(body.ActiveSelf());  // not a gameplay cutscene: the player was never hidden
}

TEST_F(CutsceneManagerTest, an_unknown_name_is_logged_and_changes_nothing) {
  auto& manager = Manager();
  SkipOverlay();
  Engine::Task<> request = Play(manager, "Nope");
  // Completes without a single frame: an unknown name is an ordinary, logged outcome when playing,
  // whereas stopping one throws.
  EXPECT_TRUE(request.IsCompleted());
  EXPECT_TRUE(log.Contains("No se ha encontrado la cutscene Nope"));
  EXPECT_FALSE(manager.IsPlaying());
  EXPECT_EQ(manager.LastCutscenePlayedName(), "");
  EXPECT_EQ(journal, Journal{});
  EXPECT_THROW(manager.StopCutscene("Nope"), std::invalid_argument);
}

TEST_F(CutsceneManagerTest, without_a_skip_overlay_the_cutscene_still_plays_unskippable_with_a_warning) {
  auto& manager = Manager();
  Engine::Task<> request = Play(manager, "Ten");
  EXPECT_TRUE(log.Contains("the controls have no cutscene skip view; 'Ten' plays without skipping"));
  EXPECT_TRUE(manager.IsPlaying());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  StepSeconds(8.5);
  EXPECT_TRUE(request.IsCompleted());
  EXPECT_LT(Index("ManagerEnd"), Index("Ten End"));
}

TEST_F(CutsceneManagerTest, is_playing_holds_until_the_last_of_two_overlapping_requests_ends) {
  auto& manager = Manager();
  SkipOverlay();
  Engine::Task<> four = Play(manager, "Four", 0.0f);
  Engine::Task<> ten = Play(manager, "Ten");
  // "Four" ends at 4 s and "Ten" at 8 s, so 4.5 s falls between them and the further 4 s passes
  // both.
  StepSeconds(4.5);
  ASSERT_TRUE(four.IsCompleted());
  EXPECT_FALSE(ten.IsCompleted());
  EXPECT_TRUE(manager.IsPlaying());
  StepSeconds(4.0);
  ASSERT_TRUE(ten.IsCompleted());
  EXPECT_FALSE(manager.IsPlaying());
  EXPECT_EQ(manager.LastCutscenePlayedName(), "Ten");
}

TEST_F(CutsceneManagerTest, stopping_ends_a_waiting_request_and_stop_all_clears_is_playing) {
  auto& manager = Manager();
  Engine::Task<> request = Play(manager, "Four", 0.0f);
  StepSeconds(1.0);
  manager.StopCutscenes();
  EXPECT_FALSE(manager.IsPlaying());
  EXPECT_FALSE(At("Four").ActiveSelf());
  // The stop takes effect at once on the manager and the object, but the waiting request is given
  // a few frames to notice it. At 1.1 s it cannot have ended by reaching the full four.
  StepSeconds(0.1);
  EXPECT_TRUE(request.IsCompleted());
  // One end only, although both the stop and the request finishing could lead to it.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Four End"), 1);
}

TEST_F(CutsceneManagerTest, a_game_time_cutscene_neither_pauses_nor_unpauses_and_stands_still_at_time_scale_zero) {
  // The added object's id has to match both its own cutsceneAnimation ref and the ref passed for
  // the manager's list.
  auto& manager = Manager(R"({"name": "Walk", "id": "walk", "components": [
        {"type": "PlayableDirector", "playableAsset": "seq/Four.json", "playOnAwake": false},
        {"type": "Cutscene", "cutsceneAnimation": {"ref": "walk"}, "cutSceneName": "Walk", "useGameTime": true}]})",
                          R"({"ref": "walk"})");
  SkipOverlay();
  Engine::Task<> request = Play(manager, "Walk", 0.0f);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  StepSeconds(1.0);
  Time::SetTimeScale(0.0f);
  // Six seconds have now been stepped but only one counts. On unscaled time the four-second
  // sequence would be over; here it needs the 3.2 s below to reach 4.2 s.
  StepSeconds(5.0);
  EXPECT_FALSE(request.IsCompleted());
  Time::SetTimeScale(1.0f);
  StepSeconds(3.2);
  EXPECT_TRUE(request.IsCompleted());
  EXPECT_TRUE(pause->calls.empty());
}

TEST_F(CutsceneManagerTest, the_cutscenes_sky_stays_while_it_is_kept_and_the_fog_is_off_only_while_it_plays) {
  settings->SetDarker(true);
  RenderSettings::SetFog(true);
  auto& manager = Manager(R"({"name": "Night", "id": "night", "components": [
        {"type": "PlayableDirector", "playableAsset": "seq/Four.json", "playOnAwake": false},
        {"type": "Cutscene", "cutsceneAnimation": {"ref": "night"}, "cutSceneName": "Night",
         "skyboxMaterial": "materials/Night.json", "skyboxColor": [0.2, 0.2, 0.4]}]})",
                          R"({"ref": "night"})");
  SkipOverlay();
  Engine::Task<> request = Play(manager, "Night", 0.0f, true);
  EXPECT_FALSE(RenderSettings::Fog());
  ASSERT_NE(RenderSettings::Skybox(), nullptr);
  // Blue tells the two ambient colours apart: 0.4 comes from the cutscene's skyboxColor, 0.3 from
  // the manager's default.
  EXPECT_FLOAT_EQ(RenderSettings::AmbientLight().b, 0.4f);
  StepSeconds(4.5);
  ASSERT_TRUE(request.IsCompleted());
  EXPECT_TRUE(RenderSettings::Fog());
  EXPECT_NE(RenderSettings::Skybox(), nullptr);  // kept with its cutscene
  manager.StopCutscene("Night");
  // Stopping the kept cutscene is what gives up its sky. The manager in this level is set up with
  // a default colour but no default sky material, so none remains.
  EXPECT_EQ(RenderSettings::Skybox(), nullptr);
  EXPECT_FLOAT_EQ(RenderSettings::AmbientLight().b, 0.3f);
}

}  // namespace
}  // namespace Orvalis::Testing
