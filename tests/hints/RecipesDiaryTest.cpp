// Recipes and the diary: the recipe's lines with their code, the diary's two tabs filled by the
// hints manager, the recipe tab's button and badge through a game.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HintsFixture.h"
#include "hints/screen/DiaryUIView.h"
#include "hints/world/HintsManager.h"
#include "hints/world/ShowRecipeMessage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "screens/OptionSelectionWidget.h"

namespace Orvalis::Views {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

// Builds one root object whose texts are the keys line1 to lineN, so lines = 3 gives "line1",
// "line2", "line3" and 0 gives an empty array. Each recipe refers to the same "potion" code;
// isPassword decides whether a line takes one character of it or the whole.
std::string Recipe(const std::string& name, bool isPassword, int lines) {
  std::string texts;
  for (int i = 1; i <= lines; ++i) texts += std::string(i > 1 ? ", " : "") + "\"line" + std::to_string(i) + "\"";
  return R"({"name": ")" + name + R"(", "components": [{"type": "ShowRecipeMessage", "title": "recipe_title",
      "passwordID": "potion", "isPassword": )" + (isPassword ? "true" : "false") + R"(, "texts": [)" + texts + "]}]}";
}

// Makes the children array for a page, named S0 upwards: "5" gives S0 to S4. Each slot has a child
// called Text because TextAt reads the widget at the slot's path plus "/Text". The count is parsed
// with std::stoi, which throws on text that is not a number.
std::string Slots(const std::string& count) {
  std::string slots;
  for (int i = 0; i < std::stoi(count); ++i)
    slots += std::string(i ? ", " : "") + R"({"name": "S)" + std::to_string(i) +
             R"(", "children": [{"name": "Text", "components": [{"type": "Text"}]}]})";
  return "[" + slots + "]";
}

// The ids tie the parts together: optionID 0 and 1 of the diary match the optionValue of the two
// tab buttons. Paths start at the root object, so renaming Diary or a child means changing each
// path through it. The recipe page has four slots, enough for a title and three lines.
std::string Scene() {
  return R"({"objects": [)" + Recipe("PerLine", false, 3) + "," + Recipe("Whole", true, 2) + "," +
         Recipe("TooLong", false, 5) + R"(,
    {"name": "Hints", "components": [{"type": "HintsManager", "tips_info": "tip"}]},
    {"name": "Diary", "components": [{"type": "CanvasGroup"},
       {"type": "DiaryUIView", "closeButton": {"path": "Diary/Close"}, "optionsWidget": {"path": "Diary/Tabs"},
        "diaryOptions": [
          {"optionID": 0, "content": {"path": "Diary/HintsPage"}, "textsParent": {"path": "Diary/HintsPage"}},
          {"optionID": 1, "content": {"path": "Diary/RecipePage"}, "textsParent": {"path": "Diary/RecipePage"},
           "notification": {"path": "Diary/Tabs/Recipe/Badge"}}]}],
     "children": [
       {"name": "Close", "components": [{"type": "Button"}]},
       {"name": "Tabs", "components": [{"type": "OptionSelectionWidget", "propertyName": "DiaryTab",
          "options": [{"path": "Diary/Tabs/Hints"}, {"path": "Diary/Tabs/Recipe"}]}],
        "children": [
          {"name": "Hints", "components": [{"type": "Button"},
             {"type": "SelectOptionsButtonSource", "optionValue": 0, "button": {"path": "Diary/Tabs/Hints"}}]},
          {"name": "Recipe", "components": [{"type": "Button"},
             {"type": "SelectOptionsButtonSource", "optionValue": 1, "button": {"path": "Diary/Tabs/Recipe"}}],
           "children": [{"name": "Badge"}]}]},
       {"name": "HintsPage", "children": )" + Slots("5") + R"(},
       {"name": "RecipePage", "children": )" + Slots("4") + R"(}]}
  ]})";
}

struct DiaryScene : Testing::HintsSceneTest {
  DiaryScene() {
    // Each line's {0} is where the code goes: with the character 2, "Newt x{0}" becomes "Newt x2".
    localization->texts = {{"tip", "Look around."}, {"recipe_title", "Potion"}, {"line1", "Newt x{0}"},
                           {"line2", "Toad x{0}"}, {"line3", "Bat x{0}"}, {"line4", "Rat x{0}"}, {"line5", "Owl x{0}"}};
    // Four characters, so PerLine uses the first three and TooLong runs out at its fifth line.
    codes->RegisterPassword("potion", "2593");
    Build(Scene());
    // The view can be looked up only once Build has created the scene, so the canvas gets it here,
    // before the first step.
    canvas->views = {&Get<DiaryUIView>("Diary")};
    Step();
  }
};

// The scene is built in the base's constructor, which runs before these member initialisers; that
// is why Get can already find the objects they refer to.
class RecipesDiaryTest : public DiaryScene {
 public:
  DiaryUIView& diary = Get<DiaryUIView>("Diary");
  Game::Hints::HintsManager& manager = Get<Game::Hints::HintsManager>("Hints");
  Engine::Button& recipeTab = Get<Engine::Button>("Diary/Tabs/Recipe");

  // Reads the object's own flag, so a filled slot counts even while the page above it is hidden.
  bool Active(const std::string& path) { return Get<Engine::Transform>(path).gameObject().ActiveSelf(); }
  std::string TextAt(const std::string& path) { return Get<Engine::Text>(path + "/Text").GetText(); }
  // Collects the texts of the active slots in slot order and skips the rest, so a comparison
  // checks the texts and their number at once: two hints in five slots give two strings. The slot
  // count must not exceed what Slots made for that page.
  Strings Shown(const std::string& page, int slots) {
    Strings shown;
    for (int i = 0; i < slots; ++i) {
      const std::string slot = "Diary/" + page + "/S" + std::to_string(i);
      if (Active(slot)) shown.push_back(TextAt(slot));
    }
    return shown;
  }
};

// A character-per-line recipe longer than its code gets the empty text past the code's end.
TEST_F(RecipesDiaryTest, recipe_lines_take_the_code_per_character_or_whole) {
  EXPECT_THAT(Get<ShowRecipeMessage>("PerLine").GetFinalTexts(), ElementsAre("Newt x2", "Toad x5", "Bat x9"));
  EXPECT_THAT(Get<ShowRecipeMessage>("Whole").GetFinalTexts(), ElementsAre("Newt x2593", "Toad x2593"));
  EXPECT_THAT(Get<ShowRecipeMessage>("TooLong").GetFinalTexts(),
              ElementsAre("Newt x2", "Toad x5", "Bat x9", "Rat x3", "Owl x"));
}

TEST_F(RecipesDiaryTest, the_diary_opens_with_the_games_hints_and_unlocks_the_recipe_tab_with_its_badge) {
  restarter->StartGame();
  manager.OnShowHint("hint_door", "The door sticks.");
  EXPECT_THAT(manager.CurrentHints(), ElementsAre("Look around.", "The door sticks."));
  manager.OpenHintsMenu({});
  StepSeconds(0.5);
  ASSERT_TRUE(diary.Visible());
  EXPECT_THAT(Shown("HintsPage", 5), ElementsAre("Look around.", "The door sticks."));
  EXPECT_FALSE(recipeTab.Interactable());
  EXPECT_FALSE(Active("Diary/Tabs/Recipe/Badge"));

  Get<ShowRecipeMessage>("PerLine").Show({});  // not recorded: it does not appear in recipe hints
  EXPECT_TRUE(manager.CurrentRecipeData().empty());
  // The title is handed over as a key and appears on the page as "Potion", while the lines are
  // already final texts.
  manager.OnShowRecipe("potion", "recipe_title", Get<ShowRecipeMessage>("PerLine").GetFinalTexts());
  diary.UpdateContent(manager.CurrentHints(), manager.CurrentRecipeData());
  EXPECT_TRUE(recipeTab.Interactable());
  EXPECT_TRUE(Active("Diary/Tabs/Recipe/Badge"));
  // The hints tab is still the chosen one here; the recipe page is filled before anybody opens it.
  EXPECT_THAT(Shown("RecipePage", 4), ElementsAre("Potion", "Newt x2", "Toad x5", "Bat x9"));

  // Picking the recipe tab shows its page and lowers the badge, which a refill does not raise again.
  recipeTab.Press();
  EXPECT_TRUE(Active("Diary/RecipePage"));
  EXPECT_FALSE(Active("Diary/HintsPage"));
  EXPECT_FALSE(Active("Diary/Tabs/Recipe/Badge"));
  diary.UpdateContent(manager.CurrentHints(), manager.CurrentRecipeData());
  EXPECT_FALSE(Active("Diary/Tabs/Recipe/Badge"));

  // The end of the game locks the recipe tab and goes back to the hints tab.
  restarter->EndGame();
  EXPECT_FALSE(recipeTab.Interactable());
  EXPECT_TRUE(Active("Diary/HintsPage"));
  EXPECT_FALSE(diary.RecipeUnlocked());
}

// The visibility check sits inside the handler, so the counter is needed too: without it the test
// would pass if the event were never raised.
TEST_F(RecipesDiaryTest, closing_the_diary_says_so_before_it_hides) {
  int closing = 0;
  diary.OnCloseHintsViewActionBegin.AddForever([&] {
    ++closing;
    EXPECT_TRUE(diary.Visible());
  });
  manager.OpenHintsMenu({});
  StepSeconds(0.5);
  Get<Engine::Button>("Diary/Close").Press();
  // Checked without a step in between, so the event has to come from the press itself; the hiding
  // gets half a second afterwards.
  EXPECT_EQ(closing, 1);
  StepSeconds(0.5);
  EXPECT_FALSE(diary.Visible());
}

}  // namespace
}  // namespace Orvalis::Views
