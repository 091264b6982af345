// Select responses: what happens while the player's view rests on an object.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hints/world/IShowRecipeMessage.h"
#include "interaction/Selectable.h"
#include "player/hud/IInteractableHUD.h"
#include "responses/ResponseSceneTest.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::Selectable;

class RecipeCard final : public Engine::Component, public Views::IShowRecipeMessage {
 public:
  static void Reflect(Engine::TypeBuilder<RecipeCard>&) {}
  // Showing and hiding go into one list, so a test can check their order as well as their number.
  // Both calls complete at once.
  std::vector<std::string> calls;
  Engine::Task<> Show(Engine::CancellationToken) override {
    calls.push_back("show");
    return Engine::Task<>::CompletedTask();
  }
  Engine::Task<> Hide(Engine::CancellationToken) override {
    calls.push_back("hide");
    return Engine::Task<>::CompletedTask();
  }
};
BRASK_REGISTER_COMPONENT(RecipeCard);

class TestIcon final : public Engine::Component, public Game::Player::IInteractableHUD {
 public:
  static void Reflect(Engine::TypeBuilder<TestIcon>&) {}
  // It starts off, so finding it on means that a select response has switched it. The remaining
  // members of the interface answer with nothing.
  bool enabled = false;
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  bool NeedsInteractable() const override { return false; }
  void SetNeedsInteractable(bool) override {}
  Engine::Sprite* Icon() const override { return nullptr; }
  Engine::Transform* Transform() const override { return nullptr; }
  Engine::Collider* Collider() const override { return nullptr; }
  Game::Player::IHUD* Hud() const override { return nullptr; }
  Game::Interaction::ISelectable* Selectable() const override { return nullptr; }
  void SetHUD(Game::Player::IHUD*) override {}
};

TEST_F(ResponseSceneTest, looking_at_objects_shows_texts_and_recipes_switches_icons_on_and_looking_away_hides_as_asked) {
  localization.texts = {{"poster", "A faded poster"}};
  // Poster and Sign show the same text and differ in hideOnUnselect, which Poster leaves at its
  // default. Sign also has an EnableHUDOnSelect but no icon below it, so that response must cope
  // with finding none.
  LoadSceneJson(R"({"objects": [
      {"name": "Card", "id": "card", "components": [{"type": "RecipeCard"}]},
      {"name": "Poster", "components": [{"type": "BoxCollider"}, {"type": "Selectable"},
         {"type": "ShowTextOnSelect", "message": "poster"}, {"type": "ShowRecipeOnSelect", "recipeMessage": {"ref": "card"}},
         {"type": "EnableHUDOnSelect"}]},
      {"name": "Sign", "components": [{"type": "BoxCollider"}, {"type": "Selectable"},
         {"type": "ShowTextOnSelect", "message": "poster", "hideOnUnselect": false}, {"type": "EnableHUDOnSelect"}]}]})");
  Step();
  auto& poster = On<Selectable>("Poster");
  // The icon is added after the scene has been loaded and stepped. The response can switch it on
  // only if it looks for icons later than its own start.
  auto& icon = Create("Icon", &Find("Poster").transform()).AddComponent<TestIcon>();
  line.Show(0.0f, {}).Forget();
  Step();
  // The line has to be visible first, otherwise the later check that looking away hides it would
  // hold without anything being hidden.
  ASSERT_TRUE(line.Visible());
  poster.Select();
  EXPECT_EQ(line.shown, std::vector<std::string>{"A faded poster"});
  EXPECT_TRUE(icon.enabled);
  poster.Unselect();
  Step();
  // The card is checked after a step, which gives the hide that follows the show time to run.
  EXPECT_EQ(On<RecipeCard>("Card").calls, (std::vector<std::string>{"show", "hide"}));
  EXPECT_FALSE(line.Visible());
  // Looking away from Poster has hidden the line, so it is shown again before Sign is tried. Sign
  // must then leave it visible.
  line.Show(0.0f, {}).Forget();
  Step();
  auto& sign = On<Selectable>("Sign");
  sign.Select();
  sign.Unselect();
  Step();
  EXPECT_TRUE(line.Visible());
  // One text came from each selection. The direct Show calls of the test make the line visible but
  // add no text to the list.
  EXPECT_EQ(line.shown.size(), 2u);
}

}  // namespace
}  // namespace Orvalis::Testing
