// The board minigame: putting the carried item away and giving it back, the tool in the hand, the
// end clearing an unwon board, the skip with its transition, and the stowing message.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowDoubles.h"
#include "flow/FlowSceneTest.h"
#include "core/ServiceDoubles.h"
#include "flow/minigames/BraskMinigame.h"
#include "flow/minigames/ShowTextOnMinigameSaveObjectInHand.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Orvalis::Testing {
using GrabbableBody = BasicFakeGrabbable<Engine::Component>;
// GrabbableBody is an alias for a template instance, so it is reflected by a free function and
// registered with its name spelled out, to match the "type" used in the scene JSON.
inline void Reflect(Engine::TypeBuilder<GrabbableBody>&) {}
BRASK_REGISTER_COMPONENT_AS(GrabbableBody, "GrabbableBody");
BRASK_REGISTER_COMPONENT(BoardBody);
BRASK_REGISTER_COMPONENT(SkipEventViewBody);
BRASK_REGISTER_COMPONENT(MessageViewBody);
}  // namespace Orvalis::Testing

namespace Brask::Game {
namespace {

using namespace Orvalis;

// A complete board scene around one minigame, with doubles for the services it talks to. Tests
// start a run, raise events by name and read the calls that the doubles recorded.
class MiniGameTest : public Testing::FlowSceneTest {
 public:
  std::shared_ptr<Testing::FakePlayer> player = std::make_shared<Testing::FakePlayer>();
  std::shared_ptr<Testing::FakeGameInputControllerManager> input =
      std::make_shared<Testing::FakeGameInputControllerManager>();
  std::shared_ptr<Testing::FakeSceneTransitionView> transition = std::make_shared<Testing::FakeSceneTransitionView>();
  std::shared_ptr<Testing::FakeCanvasRoot> canvas = std::make_shared<Testing::FakeCanvasRoot>();
  std::shared_ptr<Testing::FakeLocalization> localization = std::make_shared<Testing::FakeLocalization>();
  std::shared_ptr<Testing::FakePauseController> pause = std::make_shared<Testing::FakePauseController>();
  // These point at components that the scene owns; the constructor fills them once the scene has
  // been built.
  BraskMinigame* minigame = nullptr;
  Testing::GrabbableBody* tool = nullptr;
  Testing::GrabbableBody* key = nullptr;
  Testing::SkipEventViewBody* skipView = nullptr;
  Testing::MessageViewBody* messageView = nullptr;
  Testing::FakeInputView dropButton;

  // The order matters: the doubles are bound before Build, so the scene's components can be given
  // them, and the views are handed to the doubles before the first step.
  MiniGameTest() {
    container.Bind<Orvalis::Game::Player::IPlayer>().FromInstance(std::shared_ptr<Orvalis::Game::Player::IPlayer>(player));
    container.Bind<Orvalis::Game::Input::IGameInputControllerManager>().FromInstance(
        std::shared_ptr<Orvalis::Game::Input::IGameInputControllerManager>(input));
    container.Bind<Views::ISceneTransitionView>().FromInstance(std::shared_ptr<Views::ISceneTransitionView>(transition));
    container.Bind<Views::ICanvasRoot>().FromInstance(std::shared_ptr<Views::ICanvasRoot>(canvas));
    container.Bind<Orvalis::Game::ILocalizationService>().FromInstance(std::shared_ptr<Orvalis::Game::ILocalizationService>(localization));
    container.Bind<Orvalis::Game::IPauseController>().FromInstance(
        std::shared_ptr<Orvalis::Game::IPauseController>(pause));
    localization->texts = {{"item_saved", "Your item is in your pocket"}};
    // The tool starts inactive, so its activation by a run is visible. The two checkable events
    // for ending and winning are separate names, which lets a test end the board without winning
    // it.
    Build(R"({"objects": [
      {"name": "Tool", "active": false, "components": [{"type": "GrabbableBody"}]},
      {"name": "Key", "components": [{"type": "GrabbableBody"}]},
      {"name": "Board", "components": [{"type": "BoardBody"}]},
      {"name": "SkipView", "components": [{"type": "SkipEventViewBody"}]},
      {"name": "Message", "components": [{"type": "MessageViewBody"}]},
      {"name": "Minigame", "components": [
        {"type": "BraskMinigame", "checkableEventToEndMinigame": "BoardEnd", "checkableEventToWinMinigame": "BoardWon",
         "checkableEventToAchieveOnSkip": "BoardSkipped", "checkableEventToEndSkip": "BoardSkipEnd",
         "miniGameTool": {"path": "Tool"}, "board": {"path": "Board"}},
        {"type": "ShowTextOnMinigameSaveObjectInHand", "text": "item_saved"}]}]})");
    minigame = &At<BraskMinigame>("Minigame");
    tool = &At<Testing::GrabbableBody>("Tool");
    key = &At<Testing::GrabbableBody>("Key");
    tool->root = &tool->transform();
    key->root = &key->transform();
    skipView = &At<Testing::SkipEventViewBody>("SkipView");
    messageView = &At<Testing::MessageViewBody>("Message");
    input->overlays = {skipView};
    // The scheme keeps the address of a fixture member, so the button lives as long as the test
    // that reads it.
    input->scheme.dropItemInputView = &dropButton;
    canvas->views = {messageView};
    Step();
  }

  // The effects of an event are visible as soon as this returns, which is why the tests check a
  // run without stepping the scene.
  void Achieve(const char* name) { events->GetCheckableEvent(name)->Achieve(); }
  std::vector<std::string>& Hands() { return player->hands.calls; }
  int BoardResets() { return At<Testing::BoardBody>("Board").resets; }
};

using Calls = std::vector<std::string>;

TEST_F(MiniGameTest, a_carried_item_is_put_away_for_the_tool_and_given_back_at_the_end) {
  player->hands.Carry(key);
  // The call runs straight through its setup and comes back with an unfinished task that waits for
  // the end event, so everything checked below has already happened.
  Engine::Task<bool> run = minigame->PlayGameSequence(Engine::CancellationToken());

  EXPECT_EQ(messageView->messages, (Calls{"Your item is in your pocket"}));
  EXPECT_FALSE(Find("Key").ActiveSelf());
  EXPECT_TRUE(Find("Tool").ActiveSelf());
  // The hands record both items as unnamed, so the call list shows the order alone; CurrentItem is
  // what tells the tool from the key.
  EXPECT_EQ(Hands(), (Calls{"DropAtOnce", "Grab unnamed"}));
  EXPECT_EQ(player->hands.CurrentItem(), tool);
  EXPECT_EQ(dropButton.calls, (Calls{"Hide"})) << "the drop button is hidden";
  EXPECT_EQ(player->recharger.recharges, 1);
  EXPECT_EQ(skipView->calls, (Calls{"Show"}));
  EXPECT_FALSE(run.IsCompleted());

  Achieve("BoardEnd");
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_FALSE(run.Result());
  // The tool must leave the hand before the key can return to it, hence Drop and then Grab.
  EXPECT_EQ(Hands(), (Calls{"DropAtOnce", "Grab unnamed", "Drop", "Grab unnamed"}));
  EXPECT_EQ(player->hands.CurrentItem(), key);
  EXPECT_FALSE(Find("Tool").ActiveSelf());
  EXPECT_TRUE(Find("Key").ActiveSelf());
  EXPECT_EQ(skipView->calls, (Calls{"Show", "Hide"}));
  // The transition is hidden at the end of a run even though no skip had shown it.
  EXPECT_EQ(transition->calls, (Calls{"Hide"}));
  EXPECT_EQ(BoardResets(), 1) << "ended unwon";
}

TEST_F(MiniGameTest, with_empty_hands_nothing_is_put_away_or_given_back) {
  Engine::Task<bool> run = minigame->PlayGameSequence(Engine::CancellationToken());
  Achieve("BoardEnd");
  ASSERT_TRUE(run.IsCompleted());
  // Only the tool passes through the hands: no DropAtOnce at the start, no second Grab at the end.
  EXPECT_EQ(Hands(), (Calls{"Grab unnamed", "Drop"}));
  EXPECT_EQ(player->hands.CurrentItem(), nullptr);
  EXPECT_TRUE(messageView->messages.empty());
}

TEST_F(MiniGameTest, once_won_the_board_is_never_cleared_and_an_end_outside_a_run_does_nothing) {
  // No run is active yet, so the end event must neither clear the board nor touch the transition.
  Achieve("BoardEnd");
  EXPECT_EQ(BoardResets(), 0);
  EXPECT_TRUE(transition->calls.empty());

  Engine::Task<bool> first = minigame->PlayGameSequence(Engine::CancellationToken());
  // The win has to come before the end, because the end is where the board is cleared or kept.
  Achieve("BoardWon");
  Achieve("BoardEnd");
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_TRUE(minigame->Won());
  // This run gets no win of its own; the board is kept because the earlier win is remembered
  // across runs.
  Engine::Task<bool> second = minigame->PlayGameSequence(Engine::CancellationToken());
  Achieve("BoardEnd");
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_EQ(BoardResets(), 0);
}

TEST_F(MiniGameTest, a_skip_fades_the_transition_in_and_its_end_fades_it_out_before_the_run_ends) {
  bool skipped = false;
  Engine::Subscription onSkipped =
      events->GetCheckableEvent("BoardSkipped")->OnAchieve.Add([&] { skipped = true; });
  Engine::Task<bool> run = minigame->PlayGameSequence(Engine::CancellationToken());

  // Pressing skip does two things: it shows the transition and achieves BoardSkipped, which leaves
  // it to the board's own logic to finish the skip.
  skipView->Skip();
  EXPECT_EQ(transition->calls, (Calls{"Show"}));
  EXPECT_TRUE(skipped);
  // The end of the skip hides the transition and the skip button, yet the run goes on until
  // BoardEnd.
  Achieve("BoardSkipEnd");
  EXPECT_EQ(transition->calls, (Calls{"Show", "Hide"}));
  EXPECT_EQ(skipView->calls, (Calls{"Show", "Hide"}));
  EXPECT_FALSE(run.IsCompleted());

  Achieve("BoardEnd");
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_EQ(BoardResets(), 1);
  // After the run the skip button no longer reaches the minigame.
  skipView->Skip();
  // The second Hide comes from the end of the run itself. A press that still got through would
  // have added another Show.
  EXPECT_EQ(transition->calls, (Calls{"Show", "Hide", "Hide"}));
}

}  // namespace
}  // namespace Brask::Game
