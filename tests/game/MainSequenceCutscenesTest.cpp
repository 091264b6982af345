// Whole games of the main sequence with the real cutscene manager: the introduction, the credits
// and the game-over cutscene are sequences played frame by frame, with the game hidden and paused
// around them; the screens and the rest of the game stay the sequence fixture's stand-ins.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/MainSequenceFixture.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/sequencer/SequencerSystem.h"
#include "platform/sequencer/TimelineAsset.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/events/EventSystem.h"
#include "support/ComponentAt.h"
#include "world/CutsceneSceneTest.h"

namespace Orvalis::Testing {
namespace {

using Engine::Testing::ComponentAt;

class MainSequenceCutscenesTest : public MainSequenceFixture {
 public:
  Engine::TweenSystem tweens{runtime};
  Engine::SequencerSystem sequencer{runtime};
  std::shared_ptr<FakePauseController> pauseController = std::make_shared<FakePauseController>();
  std::shared_ptr<StageControls> controls = std::make_shared<StageControls>();
  Game::Cutscenes::CutsceneManager* manager = nullptr;

  // Introduction 6 s, Credits 115 s, GameOver1 8 s: each request waits as long as its sequence and
  // its fade-out time say.
  MainSequenceCutscenesTest() {
    controls->journal = &journal;
    services.Bind<Game::IPauseController>().FromInstance(std::shared_ptr<Game::IPauseController>(pauseController));
    services.Bind<Input::IGameInputControllerManager>().FromInstance(
        std::shared_ptr<Input::IGameInputControllerManager>(controls));
    Engine::Runtime::ConstructionScope scope(runtime);
    // Each cutscene shares its object with the director that plays it and is listed in the manager
    // by id. With playOnAwake off nothing plays until the main sequence asks for it.
    loader.BuildSceneFromString(scene, R"({"objects": [{"name": "Cutscenes", "components": [
        {"type": "CutsceneManager", "cutscenes": [{"ref": "intro"}, {"ref": "credits"}, {"ref": "over"}]}],
      "children": [
        {"name": "Introduction", "id": "intro", "components": [{"type": "PlayableDirector", "playOnAwake": false},
          {"type": "Cutscene", "cutsceneAnimation": {"ref": "intro"}, "cutSceneName": "Introduction"}]},
        {"name": "Credits", "id": "credits", "components": [{"type": "PlayableDirector", "playOnAwake": false},
          {"type": "Cutscene", "cutsceneAnimation": {"ref": "credits"}, "cutSceneName": "Credits"}]},
        {"name": "GameOver1", "id": "over", "components": [{"type": "PlayableDirector", "playOnAwake": false},
          {"type": "Cutscene", "cutsceneAnimation": {"ref": "over"}, "cutSceneName": "GameOver1"}]}]}]})",
                                "cutscenes.json");
    manager = &ComponentAt<Game::Cutscenes::CutsceneManager>("Cutscenes");
    Sequence("Cutscenes/Introduction", 6.0f);
    Sequence("Cutscenes/Credits", 115.0f);
    Sequence("Cutscenes/GameOver1", 8.0f);
    services.Rebind<Cutscenes::ICutsceneManager>().FromInstance(static_cast<Cutscenes::ICutsceneManager&>(*manager));
    gameOverCutscenes.manager = manager;
    gameOverCutscenes.cutsceneName = "GameOver1";
    // Built here because the manager needs its injection before a run begins. Run() sees that the
    // container is built and does not build it again.
    services.Build();
    services.InjectGameObject(manager->gameObject());
  }
  void TearDown() override {
    // The time scale is shared by the whole process. A test that ends while a cutscene has the
    // game paused would otherwise leave it at 0 for the next one.
    Engine::Time::SetTimeScale(1.0f);
    MainSequenceFixture::TearDown();
  }

  // Gives the director a timeline with a length and no tracks, since the tests depend only on how
  // long a sequence lasts.
  void Sequence(std::string_view path, float seconds) {
    ComponentAt<Engine::PlayableDirector>(path).SetPlayableAsset(Engine::TimelineAsset::Make(seconds, {}));
  }
  Engine::GameObject& Object(std::string_view path) { return ComponentAt<Engine::Transform>(path).gameObject(); }
};

TEST_F(MainSequenceCutscenesTest, the_introduction_plays_paused_to_two_seconds_before_its_end_and_is_stopped_after) {
  // The fixture skips the introduction by default, so this must be changed before Run().
  settings->SetSkipIntro(false);
  Run({true, false});
  ASSERT_TRUE(StepUntil([&] { return manager->IsPlaying(); }, 600)) << Joined();
  EXPECT_TRUE(Object("Cutscenes/Introduction").ActiveSelf());
  // The game stands still while the introduction plays, which is why the steps below count
  // unscaled time.
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  EXPECT_EQ(Count("Puzzles ShowTutorialPuzzle"), 0u);
  // Unscaled: 6 s less the 2 s of fade-out.
  StepSeconds(3.9);
  EXPECT_TRUE(manager->IsPlaying());
  // Together 3.9 s and 0.2 s make 4.1 s, just past the 4 s mark. The two checks close in on the
  // end from both sides, so ending too early fails as well as ending too late.
  StepSeconds(0.2);
  EXPECT_FALSE(manager->IsPlaying());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  UntilLife(1);
  EXPECT_TRUE(InOrder({"HideInput", "ShowInput", "Transition Show 1", "Puzzles ShowTutorialPuzzle"}));
  EXPECT_FALSE(Object("Cutscenes/Introduction").ActiveSelf());  // stopped by the sequence
  EXPECT_EQ(manager->LastCutscenePlayedName(), "Introduction");
}

TEST_F(MainSequenceCutscenesTest, the_credits_run_on_behind_the_end_of_game_view_until_the_player_goes_back) {
  // Keeps the end-of-game view open until the test completes its back task. Otherwise there would
  // be no moment at which to see the credits still running behind it.
  complete.waitForBack = true;
  Run({true, false});
  UntilLife(1);
  Achieve("GameCompleted");
  ASSERT_TRUE(StepUntil([&] { return manager->IsPlaying(); }, 600)) << Joined();
  EXPECT_EQ(Count("Complete ShowGameComplete 'endgame_ui_text_challenge'"), 0u);
  // 115 s with 110 s of fade-out: the end-of-game view comes 5 s in.
  ASSERT_TRUE(StepUntil([&] { return Count("Complete ShowGameComplete 'endgame_ui_text_challenge'") == 1; }, 400));
  // About 5 s of the 115 s have played, so the object is still active because the sequence is
  // running, not because it was left behind.
  EXPECT_TRUE(Object("Cutscenes/Credits").ActiveSelf());
  EXPECT_EQ(Count("ShowInput"), 0u);  // the game is not given back
  complete.back.SetResult();
  UntilEnd();
  EXPECT_FALSE(Object("Cutscenes/Credits").ActiveSelf());
  EXPECT_EQ(manager->LastCutscenePlayedName(), "Credits");
}

TEST_F(MainSequenceCutscenesTest, a_game_over_plays_the_characters_cutscene_and_its_subtitle_follows_its_name) {
  // On Hard the single accident raised below is enough to end the game, so no further lives have
  // to be played through.
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  Run({true, false});
  UntilLife(1);
  player.OnDeadByAccident.Raise();
  ASSERT_TRUE(StepUntil([&] { return manager->IsPlaying(); }, 1200)) << Joined();
  EXPECT_TRUE(Object("Cutscenes/GameOver1").ActiveSelf());
  // The number at the end of the text key comes from the cutscene's name: GameOver1 gives
  // subtitle1.
  ASSERT_TRUE(StepUntil([&] { return Count("GameOver ShowGameOver 'gameover_ui_text_subtitle1'") == 1; }, 400))
      << Joined();
  EXPECT_TRUE(Object("Cutscenes/GameOver1").ActiveSelf());  // kept for the game-over screen
  StepSeconds(9.5);
  EXPECT_FALSE(Object("Cutscenes/GameOver1").ActiveSelf());
}

}  // namespace
}  // namespace Orvalis::Testing
