// In-place shuffles with the shared generator.
#include "core/utils/extensions/ListExtensions.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/math/Random.h"

namespace Orvalis::Utils::Extensions {
namespace {

TEST(ListExtensions, a_two_element_list_swaps_in_about_half_of_the_calls) {
  // A fixed seed makes the count the same on each run, so the tolerance below cannot fail now and
  // then by chance.
  ListExtensions::Seed(12345);
  int swapped = 0;
  constexpr int calls = 10000;
  for (int i = 0; i < calls; ++i) {
    std::vector<int> list{1, 2};
    ListExtensions::Shuffle(list);
    ASSERT_TRUE((list == std::vector<int>{1, 2}) || (list == std::vector<int>{2, 1}));
    // The accepted band of 250 around 5000 is five standard deviations wide on each side, so only
    // a real bias falls outside it.
    if (list[0] == 2) ++swapped;
  }
  // One standard deviation is 50 calls.
  EXPECT_NEAR(swapped, calls / 2, 250);
}

TEST(ListExtensions, every_order_of_three_elements_is_equally_likely) {
  ListExtensions::Seed(2024);
  std::map<std::string, int> seen;
  // Each order is expected 10000 times. A shuffle that swaps each position with any of the three
  // has 27 equally likely paths, which cannot split evenly over 6 orders: some would come up about
  // 8889 times and others about 11111, well outside the tolerance of 500.
  constexpr int calls = 60000;
  for (int i = 0; i < calls; ++i) {
    std::string list = "abc";
    ListExtensions::Shuffle(list);
    ++seen[list];
  }
  // An order that never occurs has no map entry, so the loop below would not notice it without
  // this check.
  ASSERT_EQ(seen.size(), 6u);
  // One standard deviation is about 91 calls.
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, calls / 6, 500) << order;
}

TEST(ListExtensions, short_lists_stay_as_they_are_and_a_seed_repeats_its_shuffles) {
  std::vector<int> empty;
  std::deque<int> one{7};
  ListExtensions::Shuffle(empty);
  ListExtensions::Shuffle(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::deque<int>{7});

  std::array<int, 8> first{0, 1, 2, 3, 4, 5, 6, 7};
  std::array<int, 8> second = first;
  ListExtensions::Seed(99);
  ListExtensions::Shuffle(first);
  // Seeding again rewinds the generator. Without it the second shuffle would continue from where
  // the first stopped.
  ListExtensions::Seed(99);
  ListExtensions::Shuffle(second);
  EXPECT_EQ(first, second);
  // Two equal results would also come from a shuffle that does nothing, so the order must differ
  // from the starting one.
  EXPECT_NE(first, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// A run's seed repeats its shuffles, whatever the clock, and the shuffles leave the run's other
// random numbers where they were.
TEST(ListExtensions, the_run_s_seed_repeats_the_shuffles_and_they_move_no_other_draw) {
  // Only the engine's generator is seeded here, so the shuffle has to take its seed from there,
  // even after earlier tests called Seed. The number drawn after the shuffle shows whether the
  // shuffle used up any engine draws.
  const auto shuffledAfterSeed = [](std::uint64_t seed) {
    Engine::Random::InitState(seed);
    std::array<int, 8> list{0, 1, 2, 3, 4, 5, 6, 7};
    ListExtensions::Shuffle(list);
    return std::make_pair(list, Engine::Random::Range(0, 1 << 30));
  };
  Engine::Random::InitState(7);
  // This is the first draw after seed 7 with no shuffle before it, the baseline for the draws that
  // follow one.
  const int drawnWithoutShuffle = Engine::Random::Range(0, 1 << 30);
  const auto first = shuffledAfterSeed(7);
  const auto second = shuffledAfterSeed(7);
  EXPECT_EQ(first.first, second.first);
  EXPECT_NE(first.first, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(first.second, drawnWithoutShuffle);
  EXPECT_NE(shuffledAfterSeed(8).first, first.first);
}

}  // namespace
}  // namespace Orvalis::Utils::Extensions
