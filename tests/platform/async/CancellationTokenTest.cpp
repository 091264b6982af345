/*
 * Checks how cancellation travels from a source through its tokens to registered callbacks and
 * linked sources. Cancelling sets the requested state and runs the callbacks inside the call, in
 * registration order; a second cancel does nothing more. A registration is an owning object: its
 * callback counts only while that object lives and has not been disposed, so the tests keep each
 * one in a variable. Linked sources are cancelled by their parents, never the reverse. The
 * callbacks write into a local log, whose order is then compared.
 */
#include "platform/async/CancellationToken.h"
#include "platform/core/Debug.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Log = std::vector<std::string>;

TEST(CancellationTokenTest, the_None_token_is_never_cancelled_and_never_calls_back) {
  // A default-constructed token equals None(). It has no source behind it, so it accepts a
  // registration but can never call it.
  CancellationToken none;
  bool called = false;
  CancellationTokenRegistration registration = none.Register([&] { called = true; });
  EXPECT_FALSE(none.CanBeCanceled());
  EXPECT_FALSE(none.IsCancellationRequested());
  EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
  EXPECT_EQ(none, CancellationToken::None());
  EXPECT_FALSE(called);
}

TEST(CancellationTokenTest, Cancel_runs_callbacks_synchronously_in_registration_order_once) {
  Log log;
  CancellationTokenSource source;
  CancellationToken token = source.Token();
  auto first = token.Register([&] { log.push_back("first"); });
  auto second = token.Register([&] { log.push_back("second"); });
  EXPECT_TRUE(token.CanBeCanceled());

  // The two markers around Cancel() show that the callbacks ran before it returned. The second
  // Cancel() leaves no trace in the log.
  log.push_back("cancel");
  source.Cancel();
  log.push_back("returned");
  source.Cancel();

  EXPECT_EQ(log, (Log{"cancel", "first", "second", "returned"}));
  EXPECT_TRUE(token.IsCancellationRequested());
  // A copied source shares its state with the original, so the copy is cancelled too.
  EXPECT_TRUE(CancellationTokenSource(source).IsCancellationRequested());
}

TEST(CancellationTokenTest, ThrowIfCancellationRequested_throws_OperationCanceled) {
  CancellationTokenSource source;
  EXPECT_NO_THROW(source.Token().ThrowIfCancellationRequested());
  source.Cancel();
  try {
    source.Token().ThrowIfCancellationRequested();
    // Reached only if the call above did not throw; otherwise the test would pass without checking
    // anything.
    FAIL() << "nothing thrown";
  } catch (const OperationCanceled& e) {
    EXPECT_STREQ(e.what(), "The operation was canceled.");
  }
}

TEST(CancellationTokenTest, a_disposed_or_destroyed_registration_is_not_called) {
  Log log;
  CancellationTokenSource source;
  auto disposed = source.Token().Register([&] { log.push_back("disposed"); });
  // Held in an optional so that it can be destroyed before Cancel(), while the other registrations
  // live on.
  std::optional<CancellationTokenRegistration> destroyed = source.Token().Register([&] { log.push_back("destroyed"); });
  auto kept = source.Token().Register([&] { log.push_back("kept"); });
  // Moving hands the registration over: the callback now depends on `moved`, and the emptied
  // `kept` no longer controls it.
  CancellationTokenRegistration moved = std::move(kept);

  disposed.Dispose();
  // Disposing a second time has no effect.
  disposed.Dispose();
  destroyed.reset();
  source.Cancel();

  EXPECT_EQ(log, (Log{"kept"}));
}

TEST(CancellationTokenTest, registrations_removed_by_callbacks_during_Cancel_are_safe) {
  Log log;
  CancellationTokenSource source;
  CancellationToken token = source.Token();
  // Declared before the callbacks that capture them by reference, and optional so that a callback
  // can end them while Cancel() is still running.
  std::optional<CancellationTokenRegistration> self, later;
  self = token.Register([&] {
    log.push_back("self");
    self.reset();  // disposes the registration whose callback is running
    // This callback has not had its turn yet and must be skipped, while "last", registered after
    // it, must still run.
    later.reset();
  });
  later = token.Register([&] { log.push_back("later"); });
  auto last = token.Register([&] { log.push_back("last"); });

  source.Cancel();

  EXPECT_EQ(log, (Log{"self", "last"}));
}

TEST(CancellationTokenTest, registering_on_a_cancelled_token_calls_back_at_once) {
  Log log;
  CancellationTokenSource source;
  auto during = source.Token().Register([&] {
    log.push_back("during");
    // Cancellation already counts as requested while callbacks run, so this one is called within
    // Register(). It could not be called later: `nested` is destroyed when the outer callback
    // returns.
    auto nested = source.Token().Register([&] { log.push_back("registered during Cancel"); });
  });
  source.Cancel();
  auto after = source.Token().Register([&] { log.push_back("after"); });
  EXPECT_EQ(log, (Log{"during", "registered during Cancel", "after"}));
}

TEST(CancellationTokenTest, every_callback_runs_even_if_one_throws_and_Cancel_logs_each_failure) {
  LogCapture capture;
  Log log;
  CancellationTokenSource source;
  auto a = source.Token().Register([&] { throw std::runtime_error("a"); });
  auto b = source.Token().Register([&] { throw std::runtime_error("b"); });
  auto c = source.Token().Register([&] { log.push_back("c"); });
  // A throwing callback neither stops the ones after it nor reaches the caller of Cancel(). Each
  // exception becomes its own log message.
  EXPECT_NO_THROW(source.Cancel());
  EXPECT_EQ(log, (Log{"c"}));
  EXPECT_TRUE(source.IsCancellationRequested());
  EXPECT_TRUE(capture.Contains("A cancellation callback threw: a")) << capture.Text();
  EXPECT_TRUE(capture.Contains("A cancellation callback threw: b")) << capture.Text();
}

TEST(CancellationTokenTest, a_linked_source_is_cancelled_by_any_parent_but_not_the_other_way) {
  // Cancels a different parent on each pass, so the link is tested through both tokens. With
  // `cancelled` at 0 the untouched parent is 1 - 0 = 1, and the other way round.
  for (int cancelled = 0; cancelled < 2; ++cancelled) {
    SCOPED_TRACE(cancelled);
    CancellationTokenSource parents[2];
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(parents[0].Token(), parents[1].Token());
    Log log;
    auto registration = linked.Token().Register([&] { log.push_back("linked"); });
    EXPECT_FALSE(linked.IsCancellationRequested());

    parents[cancelled].Cancel();

    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_EQ(log, (Log{"linked"}));
    EXPECT_FALSE(parents[1 - cancelled].IsCancellationRequested());
  }

  CancellationTokenSource parent;
  // The list form also accepts a token that can never be cancelled.
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(std::vector{parent.Token(), CancellationToken()});
  linked.Cancel();
  EXPECT_FALSE(parent.IsCancellationRequested());
}

TEST(CancellationTokenTest, a_source_linked_to_a_cancelled_token_starts_cancelled) {
  CancellationTokenSource done;
  done.Cancel();
  CancellationTokenSource other;
  // The cancelled token is given second, after one that is still open, so every token has to be
  // looked at when linking.
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(other.Token(), done.Token());
  EXPECT_TRUE(linked.IsCancellationRequested());
}

TEST(CancellationTokenTest, links_chain_and_a_dropped_or_disposed_linked_source_is_let_go) {
  CancellationTokenSource root;
  auto middle = CancellationTokenSource::CreateLinkedTokenSource(root.Token());
  auto leaf = CancellationTokenSource::CreateLinkedTokenSource(middle.Token());
  auto disposed = CancellationTokenSource::CreateLinkedTokenSource(root.Token());
  // Disposing cuts the link to the root, so this source stays uncancelled. The one in the next
  // block is already destroyed when the root is cancelled, and must have left the root's list by
  // then.
  disposed.Dispose();
  { auto dropped = CancellationTokenSource::CreateLinkedTokenSource(root.Token()); }

  root.Cancel();

  EXPECT_TRUE(middle.IsCancellationRequested());
  // The leaf is linked only to `middle`, so this shows that a cancel passes on through a chain.
  EXPECT_TRUE(leaf.IsCancellationRequested());
  EXPECT_FALSE(disposed.IsCancellationRequested());
}

}  // namespace
