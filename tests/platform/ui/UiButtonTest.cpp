/*
 * Checks a button's onClick event by pressing the button from code and comparing the order in
 * which listeners wrote into calls. It covers listeners added in code, which can be removed
 * through their handles, and persistent ones, which outlast RemoveAllListeners. The remaining
 * tests change the list during a click, tie a listener to a scope, and check the states in which
 * Press does nothing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/widgets/Button.h"
#include "support/UiSceneTest.h"

namespace Engine::Testing {
namespace {

struct UiButtonTest : UiSceneTest {
  Button& button = AddImage("Button", AddCanvas().gameObject(), {}).gameObject().AddComponent<Button>();
  std::vector<std::string> calls;
};

TEST_F(UiButtonTest, listeners_run_in_order_and_each_handle_removes_its_own) {
  auto first = button.onClick.AddListener([&] { calls.push_back("first"); });
  // Dropping the handle does not remove the listener; only an explicit removal or a Subscription
  // does.
  button.onClick.AddListener([&] { calls.push_back("second"); });
  auto third = button.onClick.AddListener([&] { calls.push_back("third"); });
  button.Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));

  calls.clear();
  button.onClick.RemoveListener(first);
  third.Remove();
  third.Remove();  // twice: nothing more happens
  button.Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  // The handle sees the removal although it was made through the event.
  EXPECT_FALSE(first.Active());
  EXPECT_EQ(button.onClick.ListenerCount(), 1u);
}

TEST_F(UiButtonTest, remove_all_listeners_keeps_the_persistent_ones_which_run_first) {
  button.onClick.AddListener([&] { calls.push_back("code"); });
  // Added second but called first: persistent listeners run ahead of those added in code.
  button.onClick.AddPersistentListener({"Canvas/Menu", "Show", [&] { calls.push_back("persistent"); }});
  button.Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"persistent", "code"}));

  calls.clear();
  button.onClick.RemoveAllListeners();
  button.Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"persistent"}));
  EXPECT_EQ(button.onClick.GetPersistentEventCount(), 1u);
  EXPECT_EQ(button.onClick.GetPersistentCall(0)->method, "Show");

  // Switches the call off by its index, the only way used here to silence a persistent listener.
  button.onClick.SetPersistentListenerState(0, false);
  calls.clear();
  button.Press();
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiButtonTest, a_listener_removed_or_added_during_a_click_changes_the_next_click) {
  // Declared before the assignment so that the lambda can capture it by reference and remove
  // itself.
  ListenerHandle self;
  self = button.onClick.AddListener([&] {
    calls.push_back("once");
    self.Remove();
    button.onClick.AddListener([&] { calls.push_back("added"); });
  });
  button.onClick.AddListener([&] { calls.push_back("stays"); });
  button.Press();
  // Removing the running listener does not make the click skip the next one, and the one just
  // added waits for the next click, at the end of the list.
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "stays"}));
  calls.clear();
  button.Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"stays", "added"}));
}

TEST_F(UiButtonTest, a_handle_made_into_a_subscription_removes_its_listener_when_it_dies) {
  {
    // The Subscription owns the listener, so leaving the block removes it and the second press
    // records nothing.
    Subscription kept = button.onClick.AddListener([&] { calls.push_back("scoped"); }).ToSubscription();
    button.Press();
  }
  button.Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"scoped"}));
}

TEST_F(UiButtonTest, an_inactive_or_non_interactable_button_does_not_click) {
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  button.SetInteractable(false);
  button.Press();
  // Restored first, so that the inactive object is the only reason for the next press to be
  // ignored.
  button.SetInteractable(true);
  button.gameObject().SetActive(false);
  button.Press();
  EXPECT_EQ(clicks, 0);
  button.gameObject().SetActive(true);
  button.Press();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine::Testing
