/*
 * Pins down the rules of named events: a provider creates an event on the first request for a
 * name, announces it, and returns the same one until it is reset. Achieving or failing an event
 * notifies its listeners each time and leaves a flag behind. Handles held across a reset keep
 * working but are cut off from the provider, which then creates new events under the old names.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/checkable_events/CheckableEventsProvider.h"

namespace Orvalis::CheckableEvents {
namespace {

TEST(CheckableEvents, one_exact_name_gives_one_event_until_reset) {
  CheckableEventsProvider provider;
  std::vector<std::string> added;
  Engine::Subscription s = provider.OnAddCheckableEvent.Add([&](const std::string& n) {
    // The new event is already findable from inside the notification.
    EXPECT_EQ(provider.CheckableEvents().back()->Name(), n);
    added.push_back(n);
  });
  auto first = provider.GetCheckableEvent("GameCompleted");
  EXPECT_EQ(provider.GetCheckableEvent("GameCompleted"), first);
  // Names are compared with their case, so this creates a second event.
  EXPECT_NE(provider.GetCheckableEvent("gamecompleted"), first);
  EXPECT_NE(provider.GetCheckableEvent(""), nullptr);
  EXPECT_EQ(added, (std::vector<std::string>{"GameCompleted", "gamecompleted", ""}));
}

TEST(CheckableEvents, achieve_and_fail_raise_on_every_call) {
  CheckableEventsProvider provider;
  auto e = provider.GetCheckableEvent("Door");
  std::vector<std::string> calls;
  Engine::Subscription a = e->OnAchieve.Add([&] { calls.push_back(e->Achieved() ? "achieve:true" : "achieve:false"); });
  Engine::Subscription f = e->OnFail.Add([&] { calls.push_back(e->Achieved() ? "fail:true" : "fail:false"); });
  e->Fail();  // never achieved: still raised
  e->Achieve();
  e->Achieve();
  // The flag is updated before the listeners run, and the second achieve is raised although
  // nothing changed.
  EXPECT_EQ(calls, (std::vector<std::string>{"fail:false", "achieve:true", "achieve:true"}));
}

TEST(CheckableEvents, reset_detaches_held_events_and_creates_new_ones) {
  CheckableEventsProvider provider;
  int addedCount = 0;
  Engine::Subscription s = provider.OnAddCheckableEvent.Add([&](const std::string&) { ++addedCount; });
  auto old = provider.GetCheckableEvent("Key");
  int oldCalls = 0;
  Engine::Subscription a = old->OnAchieve.Add([&] { ++oldCalls; });
  old->Achieve();
  provider.Reset();
  auto fresh = provider.GetCheckableEvent("Key");
  EXPECT_NE(fresh, old);
  EXPECT_FALSE(fresh->Achieved());
  EXPECT_TRUE(old->Achieved());
  fresh->Achieve();
  // Achieving the new event does not reach the listener of the old one, so the count stays at 1.
  EXPECT_EQ(oldCalls, 1);
  // One notification for each creation: the first "Key" and the one after the reset.
  EXPECT_EQ(addedCount, 2);
}

TEST(CheckableEvents, typed_events_pass_the_value_without_keeping_it_and_are_independent) {
  CheckableEventsProvider simple;
  CheckableTypedEventsProvider<int> typed;
  auto t = typed.GetCheckableEvent("Score");
  std::vector<int> values;
  Engine::Subscription a = t->OnAchieve.Add([&](int v) { values.push_back(v); });
  Engine::Subscription b = t->OnAchieve.Add([&](int v) { values.push_back(v * 10); });
  t->Achieve(7);
  EXPECT_EQ(values, (std::vector<int>{7, 70}));
  EXPECT_TRUE(t->Achieved());
  // The same name in another provider is a separate event.
  EXPECT_FALSE(simple.GetCheckableEvent("Score")->Achieved());
  EXPECT_EQ(typed.GetCheckableEvent("Score"), t);
}

}  // namespace
}  // namespace Orvalis::CheckableEvents
