/*
 * Checks the life cycle of the token a provider hands out: repeated requests share one token,
 * cancelling ends it and runs its callbacks, and the next request starts a fresh one. Cancelling
 * with no token handed out must leave the next one usable.
 */
#include <gtest/gtest.h>

#include "core/utils/MainCancellationTokenProvider.h"

namespace Orvalis::Utils {
namespace {

TEST(MainCancellationTokenProvider, keeps_one_token_until_cancelled_once_and_then_hands_out_a_new_one) {
  MainCancellationTokenProvider provider;
  Engine::CancellationToken first = provider.GetToken();
  EXPECT_EQ(provider.GetToken(), first);
  EXPECT_TRUE(first.CanBeCanceled());
  int cancellations = 0;
  Engine::CancellationTokenRegistration registration = first.Register([&] { ++cancellations; });
  provider.CancelToken();
  // The second cancel must not run the callback again, so the counter stays at 1.
  provider.CancelToken();
  EXPECT_TRUE(first.IsCancellationRequested());
  EXPECT_EQ(cancellations, 1);
  Engine::CancellationToken second = provider.GetToken();
  EXPECT_NE(second, first);
  EXPECT_FALSE(second.IsCancellationRequested());
  EXPECT_EQ(provider.GetToken(), second);
}

TEST(MainCancellationTokenProvider, cancel_token_before_any_get_token_does_nothing) {
  MainCancellationTokenProvider provider;
  provider.CancelToken();
  EXPECT_FALSE(provider.GetToken().IsCancellationRequested());
}

}  // namespace
}  // namespace Orvalis::Utils
