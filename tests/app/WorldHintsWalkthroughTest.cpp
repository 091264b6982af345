// The demo's world hints, played as `brask play --script` plays them. The notice: the hint key shows
// while it is in sight, its first press shows the notice's hint, the second its recipe; the pause
// screen's diary button then opens the diary on the game's tip and that hint, with the recipe tab
// badged until it is picked. The fuse: carried, it raises the hints badge, and the open-hints key
// opens the hints screen on the fuse's entry and lowers the badge.
#include <string>

#include <gtest/gtest.h>

#include "DemoSceneTest.h"
#include "core/views/hints/HintItemView.h"
#include "hints/screen/DiaryUIView.h"
#include "hints/screen/HintsUIView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/events/UiDriver.h"

namespace {

// What the diary showed, frame by frame.
struct DiarySeen {
  bool badged = false;       // the recipe tab's badge up while the diary is shown
  bool recipePage = false;   // the recipe page shown, its badge down
};

// What the hints badge and screen showed, frame by frame.
struct BadgeSeen {
  bool raised = false;              // the badge up before the hints screen opened
  bool loweredOnTheFuse = false;    // the screen shown on the fuse's entry, the badge down
};

class WorldHintsWalkthroughTest : public brask::testing::DemoSceneTest {
 protected:
  void Watch(DiarySeen& seen) {
    auto* diary = runtime.FindObjectOfType<Orvalis::Views::DiaryUIView>(true);
    if (!diary || !diary->Visible()) return;
    for (const auto& option : diary->DiaryOptions()) {
      if (option.optionID != 1) continue;
      Engine::GameObject* badge = option.notification.Get();
      Engine::GameObject* page = option.content.Get();
      if (badge && badge->ActiveSelf()) seen.badged = true;
      if (page && page->ActiveSelf() && badge && !badge->ActiveSelf()) seen.recipePage = true;
    }
  }
  void Watch(BadgeSeen& seen) {
    Engine::GameObject* badge = Engine::UiDriver::Find("HintsBadge/Badge");
    auto* screen = runtime.FindObjectOfType<Orvalis::Views::HintsUIView>(true);
    if (!badge || !screen) return;
    if (!screen->Visible() && badge->ActiveSelf()) seen.raised = true;
    auto* entry = dynamic_cast<Orvalis::Views::HintItemView*>(screen->SelectedItem());
    if (screen->Visible() && entry && entry->ItemData() && !badge->ActiveSelf() && seen.raised) seen.loweredOnTheFuse = true;
  }
  void ExpectNoWarnings() {
    for (const auto& line : log.Lines())
      if (line.level == Engine::LogLevel::Error || line.level == Engine::LogLevel::Warning) ADD_FAILURE() << line.text;
  }
};

TEST_F(WorldHintsWalkthroughTest, the_notices_hint_and_recipe_are_read_again_in_the_diary) {
  DiarySeen seen;
  ASSERT_TRUE(PlayWalkthrough("notice-hints-in-the-diary.txt", [&] { Watch(seen); }));

  const size_t inSight = FindLine("ACTIVAR Hint", FindLine("walkthrough: south to the notice"));
  const size_t hint = FindLine("Message: The note says: the gate runs on the fuse box, and its levers go in one order.",
                               FindLine("walkthrough: reading its hint", inSight));
  const std::string recipe = "Lever order | First: the middle lever | Second: the north lever | Last: the south lever";
  const size_t shown = FindLine("Recipe: " + recipe, FindLine("walkthrough: reading its recipe", hint));
  const size_t opened = FindLine("walkthrough: opening the diary", shown);
  EXPECT_NE(inSight, std::string::npos) << log.Text();
  EXPECT_NE(hint, std::string::npos) << log.Text();
  EXPECT_NE(shown, std::string::npos) << log.Text();
  EXPECT_NE(FindLine("Diary hints: Hints you find are kept here. | The note says:", opened), std::string::npos)
      << log.Text();
  EXPECT_NE(FindLine("Diary recipe: " + recipe, opened), std::string::npos) << log.Text();
  EXPECT_TRUE(seen.badged);
  EXPECT_TRUE(seen.recipePage);
  ExpectNoWarnings();
}

TEST_F(WorldHintsWalkthroughTest, the_carried_fuse_raises_the_badge_which_opens_the_hints_on_the_fuse) {
  BadgeSeen seen;
  ASSERT_TRUE(PlayWalkthrough("carried-fuse-preselects-its-hints.txt", [&] { Watch(seen); }));
  const size_t carried = FindLine("ACTIVAR Hint", FindLine("walkthrough: taking the fuse"));
  EXPECT_NE(carried, std::string::npos) << log.Text();
  EXPECT_NE(FindLine("Select item Fuse", FindLine("walkthrough: opening the hints", carried)), std::string::npos)
      << log.Text();
  EXPECT_TRUE(seen.raised);
  EXPECT_TRUE(seen.loweredOnTheFuse);
  ExpectNoWarnings();
}

}  // namespace
