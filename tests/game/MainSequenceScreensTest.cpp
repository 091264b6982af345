// Whole games of the main sequence shown on the real transition, lives-lost, game-over and
// end-of-game views: what the player reads and presses at each end of a game.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "game/MainSequenceFixture.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/widgets/Text.h"
#include "screens/ModalScreens.h"
#include "screens/modal/CompleteGameUIView.h"
#include "screens/modal/GameOverUIView.h"
#include "screens/modal/LifeProgressView.h"
#include "screens/modal/SceneTransitionView.h"
#include "support/ComponentAt.h"

namespace Orvalis::Views {
namespace {

using Engine::Testing::ComponentAt;

// Plays main-sequence games with the real transition, lives-left, game-over and end-of-game views,
// and reads what is on them. The constructor builds the views from a JSON scene, binds the
// transition as a service and lists the end views on the canvas, then builds the container and
// injects the scene. Each test starts a run with scripted menu answers, steps to a life and raises
// the event that ends it. It then checks which views are active and what their labels say as time
// passes.
class MainSequenceScreensTest : public Testing::MainSequenceFixture {
 public:
  Engine::TweenSystem tweens{runtime};
  std::shared_ptr<Testing::FakePauseController> pauseController = std::make_shared<Testing::FakePauseController>();
  SceneTransitionView* realTransition = nullptr;
  GameOverUIView* realGameOver = nullptr;
  CompleteGameUIView* realComplete = nullptr;

  // The real views take the places of the transition, game-over and end screens; the menu, the
  // pause screen and the cutscenes stay stand-ins.
  MainSequenceScreensTest() {
    // Giving the keys readable texts lets the tests tell a localized label from a bare key.
    localization->texts["gameover_ui_text_subtitle1"] = "Caught at last";
    localization->texts["endgame_ui_text_challenge"] = "Challenge mode";
    Engine::Runtime::ConstructionScope scope(runtime);
    loader.BuildSceneFromString(scene, Testing::ModalScreens(), "screens.json");
    realTransition = &ComponentAt<SceneTransitionView>("UI/Transition");
    realGameOver = &ComponentAt<GameOverUIView>("UI/GameOver");
    realComplete = &ComponentAt<CompleteGameUIView>("UI/Complete");
    services.Rebind<ISceneTransitionView>().FromInstance(static_cast<ISceneTransitionView&>(*realTransition));
    services.Bind<Game::IPauseController>().FromInstance(std::shared_ptr<Game::IPauseController>(pauseController));
    canvas->views = {Engine::Ref<Views::View>(pause), Engine::Ref<Views::View>(*realComplete),
                     Engine::Ref<Views::View>(*realGameOver)};
    services.Build();
    services.InjectGameObject(realTransition->transform().Parent()->gameObject());
  }

  std::string TextAt(std::string_view path) { return ComponentAt<Engine::Text>(path).GetText(); }
  // Tells only whether the object and its parents are active. A view in the middle of a fade
  // counts as up too, so opacity needs its own check.
  bool Up(Engine::Component& c) { return c.gameObject().ActiveInHierarchy(); }
};

TEST_F(MainSequenceScreensTest, a_completed_game_shows_its_mode_on_the_end_screen_until_back_is_pressed) {
  Run({true, false});
  UntilLife(1);
  // The cover lifts over 1.25 seconds at the start of a life, so 1.5 seconds is enough for it to
  // be gone.
  StepSeconds(1.5);
  EXPECT_FALSE(Up(*realTransition)) << "the cover is lifted for play";
  Achieve("GameCompleted");
  ASSERT_TRUE(StepUntil([&] { return Up(*realComplete); }, 900)) << log.Text();
  StepSeconds(1.0);
  EXPECT_EQ(TextAt("UI/Complete/Mode"), "Challenge mode");
  EXPECT_TRUE(ComponentAt<Engine::CanvasGroup>("UI/Complete").Alpha() > 0.99f);
  StepSeconds(5.0);
  EXPECT_FALSE(sequence.IsCompleted()) << "the end screen waits for its button";
  // A count of 1 is the wait that started this game, so the menu has not come back behind the end
  // screen.
  EXPECT_EQ(Count("Menu StartGame"), 1u);

  ComponentAt<Engine::Button>("UI/Complete/Back").Press();
  ASSERT_TRUE(StepUntil([&] { return Count("Menu StartGame") == 2; }, 900)) << Joined();
  UntilEnd();
  EXPECT_TRUE(sequence.Result());
  EXPECT_FALSE(Up(*realComplete));
  EXPECT_TRUE(InOrder({"Cutscenes Play Credits 110 true false", "Cutscenes Stop Credits", "Menu Show 0.5"}));
}

TEST_F(MainSequenceScreensTest, each_life_lost_shows_the_lives_left_on_the_cover_and_the_last_ends_on_the_game_over_line) {
  // The cutscene's name decides the subtitle: GameOver1 goes with subtitle1, which the constructor
  // set to "Caught at last".
  gameOverCutscenes.cutsceneName = "GameOver1";
  Run({true, false});
  UntilLife(1);
  player.OnDeadByAccident.Raise();
  // The game starts with three lives, so the first death leaves 2 and the second 1. The third
  // leaves none and brings the game-over screen instead of a title.
  ASSERT_TRUE(StepUntil([&] { return TextAt("UI/Transition/Title/Label") == "2 lives left"; }, 600)) << log.Text();
  EXPECT_TRUE(Up(*realTransition));
  EXPECT_TRUE(Up(ComponentAt<LifeProgressView>("UI/Transition/Lives")));
  UntilLife(2);
  StepSeconds(1.5);
  EXPECT_FALSE(Up(*realTransition)) << "the next life uncovers the screen";

  player.OnDeadByAccident.Raise();
  ASSERT_TRUE(StepUntil([&] { return TextAt("UI/Transition/Title/Label") == "1 lives left"; }, 600)) << log.Text();
  UntilLife(3);
  player.OnDeadByAccident.Raise();
  ASSERT_TRUE(StepUntil([&] { return Up(*realGameOver); }, 900)) << Joined();
  EXPECT_EQ(TextAt("UI/GameOver/Subtitle"), "Caught at last");
  StepSeconds(8.5);
  EXPECT_TRUE(Up(*realGameOver)) << "the game-over screen stays nine seconds";
  UntilEnd();
  // The sequence can end while the game-over view is still fading, so the fade gets another second
  // to finish.
  StepSeconds(1.0);
  EXPECT_FALSE(Up(*realGameOver)) << "it fades out over the menu";
  EXPECT_EQ(Count("Menu StartGame"), 2u);
}

TEST_F(MainSequenceScreensTest, leaving_from_the_pause_screen_covers_the_view_before_the_menu_comes_back) {
  Run({true, false});
  UntilLife(1);
  input.OnBackToMainMenu.Raise();
  // Leaving covers the screen for a second before the life ends, so half a second falls inside
  // that cover.
  StepSeconds(0.5);
  EXPECT_TRUE(Up(*realTransition));
  UntilEnd();
  EXPECT_FALSE(Up(*realGameOver));
  EXPECT_FALSE(Up(*realComplete));
  EXPECT_EQ(runtime.GetSceneByName("Game"), nullptr);
}

}  // namespace
}  // namespace Orvalis::Views
