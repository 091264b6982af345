/*
 * Checks the rules an Event keeps while its list of handlers changes, with the handlers themselves
 * often making the change in the middle of a raise. Most tests let the handlers write to a local
 * vector and compare it with the exact expected order, so a skipped, repeated or reordered call
 * shows up. Add hands back a Subscription that keeps the handler registered, so the tests hold it
 * in a variable or a Subscriptions group for as long as the handler should stay. The main
 * distinction is between a subscription that is reset, whose handler still runs in the raise under
 * way, and one that is destroyed, whose handler is skipped.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Event.h"

namespace Engine {
namespace {

TEST(EventTest, handlers_run_in_subscription_order_and_the_same_handler_may_be_added_twice) {
  Event<int> event;
  std::vector<std::string> calls;
  auto handler = [&](int v) { calls.push_back("h" + std::to_string(v)); };
  // The same lambda goes in twice and counts as two listeners, each with its own subscription, so
  // nothing is merged as a duplicate.
  Subscription a = event.Add(handler);
  Subscription b = event.Add([&](int v) { calls.push_back("other" + std::to_string(v)); });
  Subscription c = event.Add(handler);
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"h1", "other1", "h1"}));
  EXPECT_EQ(event.ListenerCount(), 3u);
}

TEST(EventTest, changes_during_a_raise_take_effect_on_the_next_raise) {
  Event<> event;
  std::vector<std::string> calls;
  // Declared before the handlers because the first handler captures them by reference and resets
  // them from inside its own call.
  Subscription first, second, added;
  first = event.Add([&] {
    calls.push_back("first");
    first.Reset();   // removes itself
    second.Reset();  // removes a later handler: it still runs in this raise
    // The new handler joins the list while the raise is running, so it must wait. The second raise
    // then finds it alone, since the other two are gone.
    added = event.Add([&] { calls.push_back("added"); });
  });
  second = event.Add([&] { calls.push_back("second"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(EventTest, a_throwing_handler_is_logged_and_the_raise_goes_on_to_every_other_listener) {
  LogCapture log;
  Event<int> named{"OnScore"};
  Event<int> unnamed;
  std::vector<std::string> calls;
  Subscriptions subscriptions;
  for (Event<int>* event : {&named, &unnamed}) {
    subscriptions += event->Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    // The thrower sits between two recording handlers, so "c1" and "c2" in the result prove that
    // the loop went past it.
    subscriptions += event->Add([](int) { throw std::runtime_error("bad handler"); });
    subscriptions += event->Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
  }
  EXPECT_NO_THROW(named.Raise(1));
  EXPECT_NO_THROW(unnamed.Raise(2));
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1", "a2", "c2"}));
  // A named event puts its name in the message and an unnamed one uses general wording. With one
  // throw per raise, exactly two lines are logged.
  EXPECT_TRUE(log.Contains("A handler of OnScore threw: bad handler")) << log.Text();
  EXPECT_TRUE(log.Contains("An event handler threw: bad handler")) << log.Text();
  EXPECT_EQ(log.Lines().size(), 2u) << log.Text();
}

TEST(EventTest, a_subscription_unsubscribes_when_it_dies_and_outlives_its_event_safely) {
  Event<> event;
  int count = 0;
  {
    Subscription s = event.Add([&] { ++count; });
    EXPECT_TRUE(event.HasListeners());
  }
  event.Raise();
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(event.HasListeners());

  Subscription late;
  {
    Event<> shortLived;
    // The subscription is moved out to a longer-lived variable, so it is still held when the event
    // dies at the end of the block.
    late = shortLived.Add([] {});
  }
  EXPECT_FALSE(late.Active());
  late.Reset();  // the event is gone: nothing to do, nothing to crash
}

TEST(EventTest, moved_handlers_follow_their_subscriptions) {
  Event<int> from, to;
  std::vector<int> calls;
  Subscription own = to.Add([&](int v) { calls.push_back(100 + v); });
  Subscription moved = from.Add([&](int v) { calls.push_back(v); });
  // Moved handlers go behind those the target already has, which gives 101 before 1. The
  // subscription moves along too: resetting it afterwards takes the handler out of the target.
  from.MoveHandlersTo(to);
  EXPECT_FALSE(from.HasListeners());
  to.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{101, 1}));
  moved.Reset();
  calls.clear();
  to.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{102}));
}

TEST(EventTest, a_nested_raise_sees_removals_made_before_it) {
  Event<int> event;
  std::vector<std::string> calls;
  Subscription a, b;
  a = event.Add([&](int depth) {
    calls.push_back("a" + std::to_string(depth));
    if (depth == 0) {
      // The outer raise began with both handlers, so it still runs b after this reset. The nested
      // raise begins after it and sees a alone, which gives a0, a1, b0.
      b.Reset();
      event.Raise(1);
    }
  });
  b = event.Add([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
  event.Raise(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b0"}));
}

TEST(EventTest, a_snapshot_of_listeners_is_added_and_removed_as_a_unit_and_ignores_later_changes) {
  Event<> source, target;
  std::vector<std::string> calls;
  Subscription first = source.Add([&] { calls.push_back("first"); });
  Subscription second = source.Add([&] { calls.push_back("second"); });
  // The group holds copies of the handlers present now. Adding "late" or resetting second in the
  // source therefore changes nothing in the target, and clearing the group leaves the source with
  // first and late.
  Subscriptions group = target.AddSnapshotOf(source);
  Subscription late = source.Add([&] { calls.push_back("late"); });
  second.Reset();
  target.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(target.HasListeners());
  group.Clear();
  EXPECT_FALSE(target.HasListeners());
  EXPECT_EQ(source.ListenerCount(), 2u);
}

TEST(EventTest, a_handler_whose_subscription_died_is_skipped_by_a_raise_under_way) {
  Event<> event;
  std::vector<std::string> calls;
  // Held by pointer so that the handler can destroy the subscription itself. Destruction, unlike
  // Reset, skips the handler at once, as it may refer to a subscriber that no longer exists.
  auto doomed = std::make_unique<Subscription>();
  Subscriptions group;
  Subscription first = event.Add([&] {
    calls.push_back("first");
    doomed.reset();  // its subscriber dies
    group.Clear();
  });
  *doomed = event.Add([&] { calls.push_back("doomed"); });
  group += event.Add([&] { calls.push_back("grouped"); });
  Subscription last = event.Add([&] { calls.push_back("last"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(EventTest, many_removals_keep_the_order_of_the_rest_and_their_subscriptions_working) {
  Event<> event;
  std::vector<int> calls;
  std::vector<Subscription> subs;
  for (int i = 0; i < 100; ++i) subs.push_back(event.Add([&calls, i] { calls.push_back(i); }));
  // Removes 66 of the 100 handlers and leaves 0, 3, 6 up to 99, which is 34 of them in their old
  // order.
  for (int i = 0; i < 100; ++i)
    if (i % 3 != 0) subs[static_cast<size_t>(i)].Reset();
  event.Raise();
  std::vector<int> expected;
  for (int i = 0; i < 100; i += 3) expected.push_back(i);
  EXPECT_EQ(calls, expected);
  // Takes the last and the first survivor through subscriptions made before the mass removal, to
  // show that they still find the right handler. 32 remain.
  subs[99].Reset();
  subs[0].Reset();
  calls.clear();
  event.Raise();
  expected.pop_back();
  expected.erase(expected.begin());
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(event.ListenerCount(), expected.size());
}

TEST(EventTest, clearing_during_a_raise_lets_the_raise_finish_and_the_next_one_see_nothing) {
  Event<> event;
  int count = 0;
  Subscription a = event.Add([&] {
    ++count;
    // Clear empties the list for later raises, but the running one still reaches the second
    // handler, so count ends at 2 and stays there.
    event.Clear();
  });
  Subscription b = event.Add([&] { ++count; });
  event.Raise();
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(event.HasListeners());
  event.Raise();
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(a.Active());
}

TEST(EventTest, a_removed_handler_lets_go_of_what_it_captured_at_once) {
  Event<> event;
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  std::vector<Subscription> subs;
  for (int i = 0; i < 4; ++i) subs.push_back(event.Add([] {}));
  Subscription capturing = event.Add([held] {});
  subs.push_back(event.Add([] {}));  // keeps the capturing one off the end of the list
  // From here the handler's own copy is the last owner, so the weak pointer expires just when the
  // event lets go of the handler.
  held.reset();
  capturing.Reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace Engine
