// Whole games of the main sequence asked through the real main menu and play menu: what the
// player presses between one game and the next.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "core/services/IHintsService.h"
#include "game/MainSequenceFixture.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/events/EventSystem.h"
#include "screens/IPlayMenu.h"
#include "screens/menus/MainMenu.h"
#include "screens/menus/PlayMenu.h"
#include "support/ComponentAt.h"

namespace Orvalis::Views {
namespace {

using Engine::Testing::ComponentAt;

class NoHints final : public Game::Hints::IHintsService {
 public:
  Engine::Task<> OpenHintsView(Engine::CancellationToken) override { return {}; }
};

// The components find their header and buttons by object path, so renaming an object here means
// changing the path that names it and the paths the test presses.
const char* Menus() {
  return R"({"objects": [{"name": "UI", "children": [
  {"name": "Menu", "components": [{"type": "CanvasGroup"}, {"type": "MainMenu", "showTimeSeconds": 0.5,
     "header": {"path": "UI/Menu/Header"}, "playGameButton": {"path": "UI/Menu/Header/Play"}}],
   "children": [{"name": "Header", "components": [{"type": "CanvasGroup"}, {"type": "View"}], "children": [
     {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]},
  {"name": "PlayMenu", "components": [{"type": "CanvasGroup"}, {"type": "PlayMenu",
     "playGameButton": {"path": "UI/PlayMenu/Play"}, "playWithTrapsGameButton": {"path": "UI/PlayMenu/Traps"}}],
   "children": [
     {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Traps", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}
]}]})";
}

class MainSequenceMenusTest : public Testing::MainSequenceFixture {
 public:
  Engine::TweenSystem tweens{runtime};
  std::shared_ptr<Testing::FakePauseController> pauseController = std::make_shared<Testing::FakePauseController>();
  MainMenu* realMenu = nullptr;
  Views::View* header = nullptr;

  MainSequenceMenusTest() {
    Engine::Runtime::ConstructionScope scope(runtime);
    loader.BuildSceneFromString(scene, Menus(), "menus.json");
    realMenu = &ComponentAt<MainMenu>("UI/Menu");
    header = &ComponentAt<Views::View>("UI/Menu/Header");
    // The main menu is rebound because the base fixture already supplies one, while the services
    // after it are bound for the first time.
    services.Rebind<IMainMenu>().FromInstance(static_cast<IMainMenu&>(*realMenu));
    services.Bind<IPlayMenu>().FromInstance(static_cast<IPlayMenu&>(ComponentAt<PlayMenu>("UI/PlayMenu")));
    services.Bind<Game::Hints::IHintsService>().FromInstance(
        std::shared_ptr<Game::Hints::IHintsService>(std::make_shared<NoHints>()));
    services.Bind<Game::IPauseController>().FromInstance(std::shared_ptr<Game::IPauseController>(pauseController));
    // Bindings must be complete before Build, and injection needs the built container. Injecting
    // the menu's parent, UI, reaches both menus in one call.
    services.Build();
    services.InjectGameObject(realMenu->transform().Parent()->gameObject());
  }

  void Press(std::string_view path) { ComponentAt<Engine::Button>(path).Press(); }
};

TEST_F(MainSequenceMenusTest, each_game_starts_from_the_play_menu_and_closing_the_game_ends_the_sequence) {
  // No scripted answers are passed, since here the real menus answer when their buttons are
  // pressed.
  Run({});
  ASSERT_TRUE(StepUntil([&] { return header->Visible(); }, 600)) << Joined();
  EXPECT_GT(Engine::Time::GameTime(), 3.0) << "the first show holds the header back for the intro";
  Press("UI/Menu/Header/Play");
  StepSeconds(0.5);
  Press("UI/PlayMenu/Traps");
  UntilLife(1);
  ASSERT_NE(Sent("ClickStartGame"), nullptr);
  // The last number is the count of start traps: 5 after the Traps button, against 1 when the
  // settings are left alone.
  EXPECT_TRUE(InOrder({"Traps OnStartGame 1 5"})) << "the game starts with the traps the play menu set";

  // The game is won; the next cycle shows the menu again, its header at once, traps back to 1.
  Achieve("GameCompleted");
  // Menu and header are checked separately because the header is a view of its own and can still
  // be hidden while the menu shows.
  ASSERT_TRUE(StepUntil([&] { return realMenu->Visible() && header->Visible(); }, 900)) << Joined();
  EXPECT_EQ(settings->StartTraps(), 1);
  EXPECT_FALSE(sequence.IsCompleted());
  realMenu->CloseGame();
  UntilEnd();
  EXPECT_TRUE(sequence.Result());
  // Closing from the second menu ends the sequence without building another game scene, so the
  // count stays at the one game played.
  EXPECT_EQ(gameScenesBuilt, 1);
}

}  // namespace
}  // namespace Orvalis::Views
