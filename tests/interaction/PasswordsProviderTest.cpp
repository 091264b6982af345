// The codes registry: the last code registered under an id, compared exactly.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "interaction/codes/PasswordsProvider.h"

namespace Orvalis::Game::Interaction {
namespace {

// A missing id must stay distinct from an id with an empty code. If the lookup fell back to an
// empty string, the last check would match.
TEST(PasswordsProviderTest, an_id_never_registered_has_no_code_and_matches_nothing_not_even_the_empty_text) {
  PasswordsProvider passwords;
  EXPECT_EQ(passwords.GetPassword("safe"), std::nullopt);
  EXPECT_FALSE(passwords.CheckPassword("safe", "0000"));
  EXPECT_FALSE(passwords.CheckPassword("safe", ""));
}

// Comparison has no prefix or case rules: "907" fails against "9071", and "Safe" is a different id
// from "safe".
TEST(PasswordsProviderTest, a_second_code_under_an_id_replaces_the_first_and_comparison_is_exact) {
  PasswordsProvider passwords;
  passwords.RegisterPassword("safe", "0412");
  passwords.RegisterPassword("safe", "9071");
  EXPECT_EQ(passwords.GetPassword("safe"), std::optional<std::string>("9071"));
  EXPECT_TRUE(passwords.CheckPassword("safe", "9071"));
  EXPECT_FALSE(passwords.CheckPassword("safe", "0412"));
  EXPECT_FALSE(passwords.CheckPassword("safe", "907"));
  EXPECT_FALSE(passwords.CheckPassword("Safe", "9071"));
}

}  // namespace
}  // namespace Orvalis::Game::Interaction
