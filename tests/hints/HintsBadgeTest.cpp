// The hints badge on the open-hints control: it follows the active puzzle and item hints and, on
// the open-hints action during play, preselects the announced element in the hints screen.
#include <gtest/gtest.h>

#include "HintsScreenFixture.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/scriptables/IPuzleData.h"
#include "core/views/hints/HintItemView.h"
#include "core/views/hints/HintPuzleView.h"
#include "hints/HintsService.h"
#include "hints/screen/HintsUILoader.h"
#include "input/actions/InputAction.h"
#include "interaction/items/IItemData.h"

namespace Orvalis::UI {
namespace {

// Adds the open-hints action and the badge to the finished hints screen, which the base
// constructor has already built and stepped.
struct BadgeScene : Testing::HintsScreenScene {
  Game::Input::OpenHintsInputAction* action = nullptr;

  BadgeScene() {
    {
      Engine::Runtime::ConstructionScope building(runtime);
      action = &Create("OpenHints").AddComponent<Game::Input::OpenHintsInputAction>();
    }
    // Listed before the badge is built, so the input manager already offers the action when the
    // badge comes to life.
    input->actions.push_back(action);
    // The icon starts inactive, so a raised badge in a test can only come from an event.
    Build(R"({"objects": [{"name": "Badge", "components": [{"type": "UI_Notification_Hints",
        "hintItemActiveName": "ItemHintActive", "hintPuzleActiveName": "PuzleHintActive",
        "notification_icon": {"path": "Badge/Icon"}}], "children": [{"name": "Icon", "active": false}]}]})");
    Step();
  }
};

class HintsBadgeTest : public BadgeScene {
 public:
  Views::HintsUIView& screen = Get<Views::HintsUIView>("UI/Hints");
  Views::HintsUILoader& loader = Get<Views::HintsUILoader>("UI/Hints");
  bool Badge() { return Get<Engine::Transform>("Badge/Icon").gameObject().ActiveSelf(); }
  // Taken from the loaded entry, so the event carries the same asset pointer that the screen's own
  // view holds. The reference cast throws if the entry is of another type.
  Scriptables::IAssetData* Knife() {
    return dynamic_cast<Views::HintItemView&>(*loader.ItemViews().at(0)).ItemData()->ItemData();
  }
  Scriptables::IAssetData* Window() {
    return dynamic_cast<Views::HintPuzleView&>(*loader.PuzlesViews().at(1)).PuzleData()->PuzleData();
  }
  // The action is raised before the screen opens, so the badge can settle the preselection first.
  // The task is not awaited; callers step 0.3 s to let the opening run.
  void OpenHints() {
    action->OnActionBegin.Raise();
    Get<Game::Hints::HintsService>("Service").OpenHintsView({}).Forget();
  }
};

TEST_F(HintsBadgeTest, a_zone_and_a_carried_item_raise_the_badge_and_the_action_preselects_the_puzzle) {
  auto item = assetEvents->GetCheckableEvent("ItemHintActive");
  auto puzle = assetEvents->GetCheckableEvent("PuzleHintActive");
  item->Achieve(Knife());
  EXPECT_TRUE(Badge());
  puzle->Achieve(Window());
  // Ends the puzzle hint only; it is achieved again below so that both hints hold when the screen
  // opens.
  puzle->Fail();
  EXPECT_TRUE(Badge());  // the item stays active
  puzle->Achieve(Window());

  OpenHints();
  EXPECT_TRUE(log.Contains("OnOpenDiary"));
  StepSeconds(0.3);
  EXPECT_FALSE(Badge());
  EXPECT_TRUE(log.Contains("Select puzle window"));
  // With both hints active the puzzle wins over the item.
  EXPECT_EQ(screen.SelectedItem(), dynamic_cast<Views::HintPuzleView*>(loader.PuzlesViews().at(1)));

  // Lowered until the next event, although both still hold.
  Get<Engine::Button>("UI/Hints/Close").Press();
  StepSeconds(0.5);
  OpenHints();
  StepSeconds(0.3);
  EXPECT_FALSE(Badge());
  // Even a hint that ends counts as an event: the item still holds, so the badge rises again, and
  // with the puzzle gone the next opening selects the knife.
  puzle->Fail();
  EXPECT_TRUE(Badge());
  OpenHints();
  StepSeconds(0.3);
  EXPECT_TRUE(log.Contains("Select item knife"));
  EXPECT_EQ(screen.SelectedItem(), dynamic_cast<Views::HintItemView*>(loader.ItemViews().at(0)));
}

TEST_F(HintsBadgeTest, outside_play_the_action_preselects_nothing) {
  settings->SetIsPlaying(false);
  assetEvents->GetCheckableEvent("PuzleHintActive")->Achieve(Window());
  action->OnActionBegin.Raise();
  StepSeconds(0.3);
  // Events raise the badge outside play too; it is the action that is ignored, so the badge is not
  // lowered either.
  EXPECT_TRUE(Badge());
  EXPECT_FALSE(log.Contains("Select puzle window"));
}

}  // namespace
}  // namespace Orvalis::UI
