// The action, rewarded-video and trap buttons: shown and hidden with the selection or the carried
// item under their conditions, presses answered by the object's action-button responses, and
// rewards granted only for the button's own video.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ButtonsFixture.h"
#include "interaction/ISelectable.h"
#include "player/hands/IItemsSelector.h"
#include "responses/buttons/ContextualButtons.h"

namespace Orvalis::Testing {

// Drives each button through small JSON scenes: a test loads a scene, steps it, looks the
// components up, then selects, grabs, updates or presses by hand and compares the fixture's
// action, video and trap buttons with what it expects. Component events append words to one order
// vector per fixture, so a single comparison checks both sequence and count. Rewards are played
// through the ads double, where Finish(true) ends a video with a reward and Finish(false) without
// one. The registration here lets scenes name SwitchCondition as a component type, which the
// scenes of HintButtonsTest.cpp do as well.
BRASK_REGISTER_COMPONENT(SwitchCondition);

namespace {

using Game::Interaction::ShowActionButtonOnGrabDrop;
using Game::Interaction::ShowRewardedVideoButtonOnGrabDrop;
using Game::Interaction::ShowRewardedVideoButtonOnSelect;

// Counts un-selections and writes them in the shared order.
class CountingSelector final : public Game::Player::IItemsSelector {
 public:
  // Not owned, and dereferenced unchecked by UnselectItem(), so a test must point it at its vector
  // before the selection can be cleared.
  std::vector<std::string>* order = nullptr;
  Game::Interaction::ISelectable* ItemSelected() const override { return nullptr; }
  const Engine::RaycastHit& LastHit() const override { return hit; }
  void UnselectItem() override { order->push_back("unselect"); }
  void Begin() override {}
  void Stop() override {}
  void SelectItem(Game::Interaction::ISelectable*) override {}
  // A member because LastHit() hands out a reference to it.
  Engine::RaycastHit hit{};
};

struct SelectButtonsTest : ButtonsTest {
  // Declared before watching, so it is destroyed after the subscriptions whose handlers write to
  // it.
  std::vector<std::string> order;
  Engine::Subscriptions watching;

  // A lever that, selected, offers the action button (its press uses the lamp's interactable)
  // under a condition; and a shelf that offers the rewarded-video button.
  void Build(bool forceUnselect) {
    // The literal is cut in two so that the flag lands in the JSON as a bare true or false. The
    // lever's response refers to its own object as the button and to the lamp as the thing to use,
    // so a press on the lever's button shows up as the lamp's LampOn event.
    LoadSceneJson(R"({"objects": [
      {"name": "Gate", "id": "gate", "components": [{"type": "SwitchCondition"}]},
      {"name": "Lamp", "id": "lamp", "components": [{"type": "Interactable"},
        {"type": "AchieveCheckableEventOnInteract", "eventToAchieveOnInteractName": "LampOn"}]},
      {"name": "Lever", "id": "lever", "components": [{"type": "Interactable"}, {"type": "Selectable"},
        {"type": "ShowActionButtonOnSelect", "conditions": [{"ref": "gate"}], "actionName": "use_lever", "icon": "lever_icon",
         "forceUnSelectAfterClickButton": )" +
                  std::string(forceUnselect ? "true" : "false") + R"(},
        {"type": "ActionButtonInteractResponse", "button": {"ref": "lever"}, "interactable": {"ref": "lamp"}}]},
      {"name": "Shelf", "id": "shelf", "components": [{"type": "Selectable"},
        {"type": "ShowRewardedVideoButtonOnSelect", "actionName": "watch_video"},
        {"type": "ActionButtonRewardedVideoResponse", "button": {"ref": "shelf"}, "achieveEventOnRewardedVideoShown": "Helped"}]}]})");
    Step();
    auto& button = On<Game::Interaction::ShowActionButtonOnSelect>("Lever");
    watching += button.OnClickView.Add([this] { order.push_back("click"); });
    // The handler reads the visibility at the moment the event is raised. A plain "hide" in an
    // expected order therefore also proves that the button had already gone from the screen by
    // then.
    watching += button.OnHideView.Add([this] { order.push_back(action.visible ? "hide (shown)" : "hide"); });
    watching += events.GetCheckableEvent("LampOn")->OnAchieve.Add([this] { order.push_back("lamp on"); });
  }
  Game::Interaction::ISelectable& Selectable(const std::string& name) { return On<Game::Interaction::ISelectable>(name); }
};

TEST_F(SelectButtonsTest, the_action_button_follows_the_selection_with_the_object_s_label_and_icon_under_its_conditions) {
  Build(false);
  Selectable("Lever").Select();
  EXPECT_TRUE(action.visible);
  // The scene gives the key use_lever, so the text Pull shows that the label is looked up and not
  // copied.
  EXPECT_EQ(action.text, "Pull");
  EXPECT_EQ(action.icon, "lever_icon");
  Selectable("Lever").Unselect();
  EXPECT_FALSE(action.visible);
  On<SwitchCondition>("Gate").met = false;
  Selectable("Lever").Select();
  EXPECT_FALSE(action.visible) << "an unmet condition at select time";
  // Pressing the hidden button tests the connection, not the visibility: a handler left over from
  // the first selection would use the lamp and achieve LampOn.
  action.Press();
  EXPECT_FALSE(Achieved("LampOn")) << "not connected";
}

TEST_F(SelectButtonsTest, a_press_runs_the_responses_first_then_the_forced_unselect_then_hides_the_button) {
  Build(true);
  Selectable("Lever").Select();
  action.Press();
  // The click comes first, the response then uses the lamp, the forced unselect gives the first
  // hide and the press itself the second. Neither reads "hide (shown)", so the button was off
  // screen both times.
  EXPECT_EQ(order, (std::vector<std::string>{"click", "lamp on", "hide", "hide"}))
      << "the un-select responses hide the button, and the press hides it once more";
  EXPECT_FALSE(action.visible);
  action.Press();
  // This state is left over from the first press. Only the count on the next line shows that the
  // second press did nothing.
  EXPECT_EQ(events.GetCheckableEvent("LampOn")->Achieved(), true);
  EXPECT_EQ(std::count(order.begin(), order.end(), "lamp on"), 1) << "disconnected by the hide";
}

TEST_F(SelectButtonsTest, a_rewarded_video_from_a_selected_object_is_granted_before_the_selection_is_cleared) {
  Build(false);
  CountingSelector selector;
  selector.order = &order;
  // With this double as the player's selector, clearing the selection is written into the same
  // vector as the reward, which makes their order comparable.
  player.selector = &selector;
  auto& button = On<ShowRewardedVideoButtonOnSelect>("Shelf");
  watching += button.OnRewardedVideoShown.Add([this] { order.push_back("rewarded"); });
  ads.ready = false;
  Selectable("Shelf").Select();
  EXPECT_TRUE(video.visible);
  EXPECT_FALSE(video.accepts) << "no video ready when selected";
  EXPECT_EQ(video.text, "Watch");
  video.Press();
  // The shelf's JSON names no placement, so ActionButton is the name the component uses when none
  // is given.
  EXPECT_EQ(ads.failed, (std::vector<std::string>{"ActionButton"}));
  ads.Finish(true);  // somebody else's video
  EXPECT_TRUE(order.empty());
  ads.ready = true;
  // The shelf is not selected again after the video became ready, so readiness has to be looked at
  // anew on the press and not remembered from the selection.
  video.Press();
  EXPECT_EQ(ads.shown, (std::vector<std::string>{"ActionButton"}));
  ads.Finish(true);
  EXPECT_EQ(order, (std::vector<std::string>{"rewarded", "unselect"}));
  EXPECT_TRUE(Achieved("Helped"));
}

TEST_F(SelectButtonsTest, a_video_that_ends_without_reward_releases_its_press_so_later_rewards_grant_nothing) {
  Build(false);
  auto& button = On<ShowRewardedVideoButtonOnSelect>("Shelf");
  int rewards = 0;
  watching += button.OnRewardedVideoShown.Add([&] { ++rewards; });
  Tally& helped = Watch("Helped");
  Selectable("Shelf").Select();
  video.Press();
  ads.Finish(false);  // closed before the end
  ads.Finish(true);   // a video of another placement
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(helped.achieves, 0);
  // The release ends only the earlier press: the button is still connected and can earn a reward.
  // Two presses followed by one rewarded video must give 1, not 2.
  video.Press();
  video.Press();  // pressed twice for one video
  ads.Finish(true);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(helped.achieves, 1);
}

// Both buttons sit on one object, the gun. The tests call the grab, update, show, hide and drop
// steps on the components directly, so no hands are needed. The pointers refer to components of
// the loaded scene and are not owned.
struct CarriedButtonsTest : ButtonsTest {
  ShowActionButtonOnGrabDrop* gun = nullptr;
  ShowRewardedVideoButtonOnGrabDrop* reload = nullptr;
  SwitchCondition* loaded = nullptr;
  std::vector<std::string> order;
  Engine::Subscriptions watching;

  CarriedButtonsTest() {
    // Only the action button depends on the Loaded condition; the video button has none, so
    // switching Loaded off concerns the gun pointer alone.
    LoadSceneJson(R"({"objects": [
      {"name": "Loaded", "id": "loaded", "components": [{"type": "SwitchCondition"}]},
      {"name": "Gun", "components": [
        {"type": "ShowActionButtonOnGrabDrop", "conditions": [{"ref": "loaded"}], "actionName": "use_lever", "icon": "gun_icon"},
        {"type": "ShowRewardedVideoButtonOnGrabDrop", "adPlacementName": "GunAmmo"}]}]})");
    Step();
    gun = &On<ShowActionButtonOnGrabDrop>("Gun");
    reload = &On<ShowRewardedVideoButtonOnGrabDrop>("Gun");
    loaded = &On<SwitchCondition>("Loaded");
    watching += gun->OnClickView.Add([this] { order.push_back("click"); });
    watching += gun->OnHideView.Add([this] { order.push_back("hide"); });
    watching += gun->OnActionButtonClicked.Add([this] { order.push_back("fire"); });
  }
};

TEST_F(CarriedButtonsTest, a_press_raises_click_hide_and_fire_in_order_and_the_button_stays_for_the_next_shot) {
  gun->DoOnGrab();
  EXPECT_TRUE(action.visible);
  EXPECT_EQ(action.text, "Pull");
  EXPECT_EQ(action.icon, "gun_icon");
  gun->DoOnUpdate();
  gun->DoOnUpdate();  // conditions still hold: still one connection
  action.Press();
  // Had the grab and the two updates each added a connection, one press would have written these
  // words more than once.
  EXPECT_EQ(order, (std::vector<std::string>{"click", "hide", "fire"}));
  // The hide event is raised on a press although the button ends up visible, so a listener cannot
  // take that event as proof that the button is gone.
  EXPECT_TRUE(action.visible);
  action.Press();
  EXPECT_EQ(std::count(order.begin(), order.end(), "fire"), 2);
}

TEST_F(CarriedButtonsTest, an_update_with_unmet_conditions_hides_and_disconnects_even_a_hidden_button) {
  gun->DoOnGrab();
  loaded->met = false;
  gun->DoOnUpdate();
  EXPECT_FALSE(action.visible);
  gun->DoOnUpdate();
  // One hide for each of the two updates: the second is raised even though the button was already
  // off screen.
  EXPECT_EQ(order, (std::vector<std::string>{"hide", "hide"}));
  action.Press();
  EXPECT_EQ(order.size(), 2u);
  gun->UpdateText("3");  // the bullet count, whether shown or not
  EXPECT_EQ(action.text, "3");
  loaded->met = true;
  gun->DoOnShow();
  // Showing the button writes its own label again and replaces the count set through UpdateText().
  EXPECT_EQ(action.text, "Pull");
  gun->DoOnDrop();
  EXPECT_FALSE(action.visible);
  EXPECT_TRUE(log.Contains("UnSelect Hint Interactable Gun"));
}

TEST_F(CarriedButtonsTest, the_carried_item_s_video_button_grants_once_per_rewarded_video_of_its_placement) {
  int rewards = 0;
  watching += reload->OnRewardedVideoShown.Add([&] { ++rewards; });
  reload->DoOnGrab();
  EXPECT_TRUE(video.visible);
  video.Press();
  EXPECT_EQ(ads.shown, (std::vector<std::string>{"GunAmmo"}));
  ads.Finish(false);
  ads.Finish(true);
  EXPECT_EQ(rewards, 0) << "released when its own video ended without reward";
  // Two updates in a row must not connect the press twice. The single press that follows is then
  // answered by two rewarded endings, of which only the first counts.
  reload->DoOnUpdate();
  reload->DoOnUpdate();
  video.Press();
  ads.Finish(true);
  ads.Finish(true);
  EXPECT_EQ(rewards, 1);
  reload->DoOnHide();
  EXPECT_FALSE(video.visible);
}

TEST_F(ButtonsTest, the_trap_button_interaction_waits_for_the_button_to_fade_in) {
  LoadSceneJson(R"({"objects": [{"name": "Box", "components": [{"type": "Interactable"},
    {"type": "ShowTrapInteractableButtonOnInteract"}]}]})");
  Step();
  Engine::TaskCompletionSource<> fade;
  // The test holds the completion source, so the fade lasts until TrySetResult() is called and the
  // state in between can be examined.
  trap.fade = &fade;
  Engine::Task<bool> use = On<Game::Interaction::Interactable>("Box").Interact({});
  EXPECT_TRUE(trap.visible);
  EXPECT_FALSE(use.IsCompleted());
  fade.TrySetResult();
  // No frame is stepped after the fade ends, so the interaction must finish as a direct
  // continuation of it.
  EXPECT_TRUE(use.IsCompleted());
}

}  // namespace
}  // namespace Orvalis::Testing
