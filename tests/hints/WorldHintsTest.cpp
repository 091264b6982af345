// World hints and the hints manager: choosing, showing and recording hints, code and recipe
// texts, the no-new-hint condition, and the manager's record across the starts of games.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HintsFixture.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "hints/world/HintsManager.h"
#include "hints/world/InteractableHint.h"
#include "hints/world/ShowRecipeMessage.h"
#include "hints/world/ShowViewNoHintsAvailableCondition.h"
#include "platform/ui/widgets/Text.h"
#include "screens/hud/GameMessageView.h"
#include "screens/hud/MultipleLinesGameMessageView.h"

namespace Orvalis::Game::Hints {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

std::string Scene(const std::string& hintsManager) {
  return std::string(R"({"objects": [)") + Testing::kHintsHud + R"(,
    {"name": "Hints", "components": [)" + hintsManager + R"(]},
    {"name": "Plain", "components": [{"type": "ShowTextSource"}]},
    {"name": "Coded", "components": [{"type": "ShowTextCodeSource", "password": "safe"}]},
    {"name": "Note", "components": [
       {"type": "ShowRecipeMessage", "texts": ["ingredient1", "ingredient2", "ingredient3"], "title": "recipe_title",
        "passwordID": "potion", "appearInRecipeHint": true},
       {"type": "ShowRecipeTextSource", "recipeMessage": {"path": "Note"}}]},
    {"name": "Door", "components": [
       {"type": "InteractableHint", "hints": [
          {"hint": "hint_door", "textSource": {"path": "Plain"}, "canBeRepeated": true,
           "conditions": [{"conditionName": "DoorSeen", "isMandatory": true}]},
          {"hint": "hint_code", "textSource": {"path": "Coded"}}]},
       {"type": "ShowViewNoHintsAvailableCondition"}]},
    {"name": "Shelf", "components": [
       {"type": "InteractableHint", "hints": [{"hint": "", "textSource": {"path": "Plain"}}]},
       {"type": "ShowViewNoHintsAvailableCondition"}]},
    {"name": "Window", "components": [
       {"type": "InteractableHint", "hints": [{"hint": "hint_window", "textSource": {"path": "Plain"}}]}]},
    {"name": "Cauldron", "components": [
       {"type": "InteractableHint", "hints": [{"hint": "hint_recipe", "textSource": {"path": "Note"}}]}]}
  ]})";
}

struct WorldHintsScene : Testing::HintsSceneTest {
  // `startAtLoad`: the game starts right after the scene is built, before its components start,
  // as the game flow starts one once the game scene has loaded.
  explicit WorldHintsScene(const std::string& manager, bool startAtLoad = false) {
    localization->texts = {{"tip", "Look around."},
                           {"hint_door", "The door sticks."},
                           {"hint_code", "The safe opens with {0}, not {0}0."},
                           {"recipe_title", "Potion"},
                           {"ingredient1", "Newt x{0}"},
                           {"ingredient2", "Toad x{0}"},
                           {"ingredient3", "Bat x{0}"}};
    codes->RegisterPassword("potion", "2593");
    Build(Scene(manager));
    canvas->views = {&Get<Views::GameMessageView>("HUD/Message"), &Get<Views::MultipleLinesGameMessageView>("HUD/Recipe")};
    if (startAtLoad) restarter->StartGame();
    Step();
  }
};

class WorldHintsTest : public WorldHintsScene {
 public:
  explicit WorldHintsTest(const std::string& manager = R"({"type": "HintsManager", "tips_info": "tip"})",
                          bool startAtLoad = false)
      : WorldHintsScene(manager, startAtLoad) {}

  HintsManager& manager = Get<HintsManager>("Hints");
  InteractableHint& door = Get<InteractableHint>("Door");
  InteractableHint& shelf = Get<InteractableHint>("Shelf");
  InteractableHint& cauldron = Get<InteractableHint>("Cauldron");

  std::string Message() { return Get<Engine::Text>("HUD/Message/Label").GetText(); }
  void Achieve(const std::string& name) { events->GetCheckableEvent(name)->Achieve(); }
  void Fail(const std::string& name) { events->GetCheckableEvent(name)->Fail(); }
};

TEST_F(WorldHintsTest, hints_are_offered_in_order_recorded_once_and_repeated_without_recording) {
  codes->RegisterPassword("safe", "4711");
  restarter->StartGame();
  Achieve("DoorSeen");
  ASSERT_TRUE(door.UpdateHint());
  EXPECT_EQ(door.LastHint()->hint, "hint_door");
  door.ShowHint({});
  EXPECT_EQ(Message(), "The door sticks.");
  EXPECT_THAT(Sent(), ElementsAre("HintUnlocked HintName=hint_door"));
  EXPECT_THAT(manager.CurrentHints(), ElementsAre("Look around.", "The door sticks."));

  // Repeatable: offered and shown again, recorded once.
  EXPECT_EQ(door.LastHint()->hint, "hint_door");
  StepSeconds(2.5);
  door.ShowHint({});
  EXPECT_EQ(Message(), "The door sticks.");
  EXPECT_EQ(analytics->sent.size(), 1u);
  EXPECT_EQ(manager.CurrentHints().size(), 2u);

  // The second hint only once the first one's condition stops holding.
  Fail("DoorSeen");
  ASSERT_TRUE(door.UpdateHint());
  EXPECT_EQ(door.LastHint()->hint, "hint_code");
  StepSeconds(2.5);
  door.ShowHint({});
  EXPECT_EQ(Message(), "The safe opens with 4711, not 47110.");
  EXPECT_THAT(manager.CurrentHints(), ElementsAre("Look around.", "The door sticks.", "The safe opens with 4711, not 47110."));
  EXPECT_FALSE(door.UpdateHint());
  EXPECT_EQ(door.LastHint(), nullptr);
}

TEST_F(WorldHintsTest, the_no_new_hint_condition_follows_the_last_choice) {
  auto& doorCondition = Get<Views::Hints::ShowViewNoHintsAvailableCondition>("Door");
  auto& shelfCondition = Get<Views::Hints::ShowViewNoHintsAvailableCondition>("Shelf");
  Achieve("DoorSeen");
  EXPECT_TRUE(doorCondition.ConditionIsMet());  // nothing chosen yet
  door.UpdateHint();
  EXPECT_FALSE(doorCondition.ConditionIsMet());  // an unshown hint waits
  door.ShowHint({});
  EXPECT_TRUE(doorCondition.ConditionIsMet());  // the repeat of a shown hint

  // A hint with an empty key stays chosen and unshown, so it keeps being offered.
  ASSERT_TRUE(shelf.UpdateHint());
  shelf.ShowHint({});
  EXPECT_FALSE(shelf.LastHint()->hasBeenShown);
  EXPECT_TRUE(shelf.UpdateHint());
  EXPECT_FALSE(shelfCondition.ConditionIsMet());
  EXPECT_TRUE(analytics->sent.size() == 1u);
}

TEST_F(WorldHintsTest, a_code_hint_without_a_drawn_code_shows_its_text_with_the_placeholders_removed) {
  door.UpdateHint();
  door.ShowHint({});  // the door's first hint needs DoorSeen, so this is the code hint
  EXPECT_EQ(Message(), "The safe opens with , not 0.");
}

// The recipe is recorded by its message and again by the world hint that showed it.
TEST_F(WorldHintsTest, a_recipe_hint_shows_its_recipe_for_eight_seconds_and_records_it_twice) {
  restarter->StartGame();
  auto& recipeView = Get<Views::MultipleLinesGameMessageView>("HUD/Recipe");
  ASSERT_TRUE(cauldron.UpdateHint());
  cauldron.ShowHint({});
  EXPECT_THAT(Sent(), ElementsAre("RecipeHintUnlocked Recipe=potion", "RecipeHintUnlocked Recipe=potion"));
  EXPECT_EQ(manager.CurrentRecipe(), "potion");
  EXPECT_THAT(manager.CurrentRecipeData(), ElementsAre("recipe_title", "Newt x2", "Toad x5", "Bat x9"));
  EXPECT_THAT(manager.CurrentHints(), ElementsAre("Look around."));
  StepSeconds(0.5);
  EXPECT_TRUE(recipeView.Visible());
  EXPECT_EQ(Get<Engine::Text>("HUD/Recipe/Title").GetText(), "Potion");
  StepSeconds(7.0);
  EXPECT_TRUE(recipeView.Visible());
  StepSeconds(1.0);
  EXPECT_FALSE(recipeView.Visible());

  // A later recipe replaces it; the message itself records once while its scene lives.
  manager.OnShowRecipe("other", "other_title", {"a"});
  EXPECT_THAT(manager.CurrentRecipeData(), ElementsAre("other_title", "a"));
  Get<Views::ShowRecipeMessage>("Note").Show({});
  EXPECT_EQ(analytics->sent.size(), 3u);
}

// The manager's lists exist from the start: a hint registered and shown before the first start of
// a game is recorded and stays registered through it.
TEST_F(WorldHintsTest, hints_registered_and_shown_before_the_first_start_of_a_game_are_kept) {
  ASSERT_EQ(manager.Hints().size(), 4u);
  Achieve("DoorSeen");
  door.UpdateHint();
  door.ShowHint({});
  EXPECT_THAT(manager.CurrentHints(), ElementsAre("The door sticks."));

  restarter->StartGame();
  EXPECT_EQ(manager.Hints().size(), 4u);
  EXPECT_THAT(manager.CurrentHints(), ElementsAre("Look around."));
  Fail("DoorSeen");
  door.UpdateHint();
  door.ShowHint({});
  EXPECT_EQ(manager.CurrentHints().size(), 2u);

  // After the end of the game nothing is recorded until the next start; the texts stay.
  restarter->EndGame();
  InteractableHint& window = Get<InteractableHint>("Window");
  window.UpdateHint();
  window.ShowHint({});
  EXPECT_TRUE(window.LastHint() == nullptr);
  manager.OnShowHint("", "nothing");
  EXPECT_EQ(manager.CurrentHints().size(), 2u);
  EXPECT_EQ(analytics->sent.size(), 2u);
}

class WorldHintsWithoutTipTest : public WorldHintsTest {
 public:
  WorldHintsWithoutTipTest() : WorldHintsTest(R"({"type": "HintsManager"})") {}
};

TEST_F(WorldHintsWithoutTipTest, without_a_tip_the_games_hint_texts_start_empty) {
  restarter->StartGame();
  EXPECT_TRUE(manager.CurrentHints().empty());
}

class WorldHintsStartedAtLoadTest : public WorldHintsTest {
 public:
  WorldHintsStartedAtLoadTest() : WorldHintsTest(R"({"type": "HintsManager", "tips_info": "tip"})", true) {}
};

// A game started before the manager's object has started still opens its texts with the tip and
// records its hints.
TEST_F(WorldHintsStartedAtLoadTest, a_game_started_as_the_scene_loads_opens_with_the_tip) {
  EXPECT_THAT(manager.CurrentHints(), ElementsAre("Look around."));
  Achieve("DoorSeen");
  door.UpdateHint();
  door.ShowHint({});
  EXPECT_THAT(manager.CurrentHints(), ElementsAre("Look around.", "The door sticks."));
}

}  // namespace
}  // namespace Orvalis::Game::Hints
