// From a world object to the diary: the hint button shown while a notice is selected shows its
// hints one press at a time, a text and then a recipe, which the hints manager records; a diary
// button then opens the diary with the game's texts and that recipe.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HintsFixture.h"
#include "hints/screen/DiaryUIView.h"
#include "hints/world/HintsManager.h"
#include "input/controls/GameInputButtonView.h"
#include "interaction/Selectable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "screens/hud/GameMessageView.h"
#include "screens/hud/MultipleLinesGameMessageView.h"

namespace Orvalis::Views {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

// Returns a JSON array of count objects named S0, S1 and so on, each with one child called Text;
// zero gives "[]". Shown rebuilds these names from the page and the index, so both must change
// together.
std::string Slots(int count) {
  std::string slots;
  for (int i = 0; i < count; ++i)
    slots += std::string(i ? ", " : "") + R"({"name": "S)" + std::to_string(i) +
             R"(", "children": [{"name": "Text", "components": [{"type": "Text"}]}]})";
  return "[" + slots + "]";
}

// The notice carries two text sources on one object, so each hint's reference names the component
// as well as the path, and the order of its hints is the order in which presses show them. A diary
// page is tied to its tab by number: optionID 0 goes with optionValue 0, optionID 1 with
// optionValue 1.
std::string Scene(bool withManager) {
  // The fragment brings its own trailing comma, so with the manager left out the text around it
  // still joins into a valid list.
  const std::string manager = withManager ? R"({"name": "Hints", "components": [{"type": "HintsManager",
      "tips_info": "tip", "videoIcon": "video_icon", "hintIcon": "hint_icon"}]},)"
                                          : "";
  return std::string(R"({"objects": [)") + Testing::kHintsHud + "," + manager + R"(
    {"name": "HintButton", "components": [{"type": "CanvasGroup"}, {"type": "Image"}, {"type": "Button"},
       {"type": "GameInputButtonView", "button": {"path": "HintButton"}}]},
    {"name": "Notice", "components": [{"type": "Selectable"},
       {"type": "ShowTextSource"},
       {"type": "ShowRecipeMessage", "title": "recipe_title", "texts": ["line1", "line2"]},
       {"type": "ShowRecipeTextSource", "recipeMessage": {"path": "Notice"}},
       {"type": "InteractableHint", "hints": [
          {"hint": "hint_notice", "textSource": {"path": "Notice", "component": "ShowTextSource"}},
          {"hint": "hint_recipe", "textSource": {"path": "Notice", "component": "ShowRecipeTextSource"}}]},
       {"type": "ShowHintButtonOnSelect"}]},
    {"name": "DiaryButton", "components": [{"type": "Button"}, {"type": "OpenDiaryButton"}]},
    {"name": "Diary", "components": [{"type": "CanvasGroup"},
       {"type": "DiaryUIView", "optionsWidget": {"path": "Diary/Tabs"},
        "diaryOptions": [
          {"optionID": 0, "content": {"path": "Diary/HintsPage"}, "textsParent": {"path": "Diary/HintsPage"}},
          {"optionID": 1, "content": {"path": "Diary/RecipePage"}, "textsParent": {"path": "Diary/RecipePage"}}]}],
     "children": [
       {"name": "Tabs", "components": [{"type": "OptionSelectionWidget", "propertyName": "DiaryTab",
          "options": [{"path": "Diary/Tabs/Hints"}, {"path": "Diary/Tabs/Recipe"}]}],
        "children": [
          {"name": "Hints", "components": [{"type": "Button"},
             {"type": "SelectOptionsButtonSource", "optionValue": 0, "button": {"path": "Diary/Tabs/Hints"}}]},
          {"name": "Recipe", "components": [{"type": "Button"},
             {"type": "SelectOptionsButtonSource", "optionValue": 1, "button": {"path": "Diary/Tabs/Recipe"}}]}]},
       {"name": "HintsPage", "children": )" + Slots(3) + R"(},
       {"name": "RecipePage", "children": )" + Slots(3) + R"(}]}
  ]})";
}

// Builds the scene in a base class because base constructors run before a derived class's members
// are initialised: the references in the fixture below look up objects that have to exist by then.
struct WorldHintsToDiaryScene : Testing::HintsSceneTest {
  explicit WorldHintsToDiaryScene(bool withManager) {
    // The scene JSON holds only the keys; the tests expect these translations.
    localization->texts = {{"tip", "Look around."},         {"hint_notice", "The levers want an order."},
                           {"recipe_title", "Lever order"}, {"line1", "Middle first"},
                           {"line2", "North second"}};
    Build(Scene(withManager));
    // The lookups need the built objects, so the scheme and the canvas are wired after Build, and
    // the frame stepped at the end runs with both in place.
    input->scheme.hintInputView = &Get<Game::Input::GameInputButtonView>("HintButton");
    canvas->views = {&Get<GameMessageView>("HUD/Message"), &Get<MultipleLinesGameMessageView>("HUD/Recipe"),
                     &Get<DiaryUIView>("Diary")};
    Step();
  }
};

class WorldHintsToDiaryTest : public WorldHintsToDiaryScene {
 public:
  // GoogleTest creates a fixture with no arguments, which the default value allows; a fixture that
  // wants the scene without the manager passes false from its own constructor.
  explicit WorldHintsToDiaryTest(bool withManager = true) : WorldHintsToDiaryScene(withManager) {}

  Game::Input::GameInputButtonView& hintButton = Get<Game::Input::GameInputButtonView>("HintButton");
  DiaryUIView& diary = Get<DiaryUIView>("Diary");

  void Press(const std::string& path) { Get<Engine::Button>(path).Press(); }
  std::string Icon() { return Get<Engine::Image>("HintButton").Sprite().Name(); }
  // Returns the texts of the page's active slots in slot order: with S0 and S1 active and S2 not,
  // two strings come back. ActiveSelf is a slot's own flag, so a page can be read without opening
  // its tab first. The 3 must stay equal to the count given to Slots, or further entries would go
  // unnoticed.
  Strings Shown(const std::string& page) {
    Strings shown;
    for (int i = 0; i < 3; ++i) {
      const std::string slot = "Diary/" + page + "/S" + std::to_string(i);
      if (Get<Engine::Transform>(slot).gameObject().ActiveSelf())
        shown.push_back(Get<Engine::Text>(slot + "/Text").GetText());
    }
    return shown;
  }
};

TEST_F(WorldHintsToDiaryTest, hints_shown_with_the_hint_button_are_listed_in_the_diary_with_the_recipe) {
  restarter->StartGame();
  auto& notice = Get<Game::Interaction::Selectable>("Notice");
  notice.Select();
  StepSeconds(0.5);
  ASSERT_TRUE(hintButton.Visible());
  EXPECT_EQ(Icon(), "video_icon");  // a hint not shown yet

  Press("HintButton");
  EXPECT_EQ(Get<Engine::Text>("HUD/Message/Label").GetText(), "The levers want an order.");
  Press("HintButton");  // the next hint: the recipe, for eight seconds
  StepSeconds(0.5);
  EXPECT_TRUE(Get<MultipleLinesGameMessageView>("HUD/Recipe").Visible());
  // ElementsAre checks the order and the number of events, so a hint reported twice would fail
  // here. The first event carries the hint's key, not its translated text.
  EXPECT_THAT(Sent(), ElementsAre("HintUnlocked HintName=hint_notice", "RecipeHintUnlocked Recipe="));
  notice.Unselect();
  StepSeconds(0.5);
  EXPECT_FALSE(hintButton.Visible());

  Press("DiaryButton");
  StepSeconds(0.5);
  ASSERT_TRUE(diary.Visible());
  // The first entry was not shown by a press: it is the tip named in the manager's tips_info. The
  // match is exact, so the third slot has to be inactive.
  EXPECT_THAT(Shown("HintsPage"), ElementsAre("Look around.", "The levers want an order."));
  EXPECT_TRUE(Get<Engine::Button>("Diary/Tabs/Recipe").Interactable());
  EXPECT_THAT(Shown("RecipePage"), ElementsAre("Lever order", "Middle first", "North second"));
  EXPECT_TRUE(log.Contains("Diary recipe: Lever order | Middle first | North second"));

  // Both hints shown and neither repeatable: selecting the notice again offers no button.
  notice.Select();
  StepSeconds(0.5);
  EXPECT_FALSE(hintButton.Visible());
}

class DiaryButtonWithoutManagerTest : public WorldHintsToDiaryTest {
 public:
  DiaryButtonWithoutManagerTest() : WorldHintsToDiaryTest(false) {}
};

TEST_F(DiaryButtonWithoutManagerTest, without_a_hints_manager_the_diary_button_says_so_and_opens_nothing) {
  Press("DiaryButton");
  // Gives a diary that did open the time to become visible before the check.
  StepSeconds(0.5);
  EXPECT_FALSE(diary.Visible());
  EXPECT_TRUE(log.Contains("DiaryButton: no hints manager in the scenes; the diary does not open"));
}

}  // namespace
}  // namespace Orvalis::Views
