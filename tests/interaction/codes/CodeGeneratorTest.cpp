// The code generators: what a draw gives, that two draws in a row differ, the length by
// difficulty, a timer's begin drawing again, and authored values that allow one code only.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodesSceneTest.h"
#include "flow/timer/GameTimer.h"
#include "interaction/codes/CodePasswordGenerator.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::CodePasswordGeneratorBasic;

struct CodeGeneratorTest : CodesSceneTest {
  CodePasswordGeneratorBasic* generator = nullptr;

  CodePasswordGeneratorBasic& Generator(int min, int max, int length, const std::string& id = "safe") {
    LoadSceneJson(R"({"objects": [{"name": "Main", "components": [{"type": "CodePasswordGenerator", "passwordID": ")" + id +
                  R"(", "minValue": )" + std::to_string(min) + R"(, "maxValue": )" + std::to_string(max) +
                  R"(, "passwordLenghtValue": )" + std::to_string(length) + R"(}]}]})");
    Step();
    generator = &On<CodePasswordGeneratorBasic>("Main");
    return *generator;
  }
  // Codes of `games` games in a row, as the game sequence draws them.
  std::vector<std::string> Games(int games) {
    std::vector<std::string> codes;
    for (int i = 0; i < games; ++i) {
      generator->GeneratePassword();
      codes.push_back(Code("safe"));
    }
    return codes;
  }
};

struct DrawCase {
  int min, max, length;
  const char* allowed;  // every character of every code is one of these
  bool mayLeadWithZero;
};
class CodeShapeTest : public CodeGeneratorTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(CodeShapeTest, every_game_draws_a_code_of_the_authored_length_never_the_previous_one) {
  const DrawCase c = GetParam();
  Generator(c.min, c.max, c.length);
  const std::vector<std::string> codes = Games(200);
  bool ledWithZero = false;
  for (size_t i = 0; i < codes.size(); ++i) {
    ASSERT_EQ(codes[i].size(), static_cast<size_t>(c.length)) << codes[i];
    EXPECT_EQ(codes[i].find_first_not_of(c.allowed), std::string::npos) << codes[i];
    if (i > 0) EXPECT_NE(codes[i], codes[i - 1]) << "game " << i;
    ledWithZero = ledWithZero || codes[i][0] == '0';
  }
  EXPECT_EQ(ledWithZero, c.mayLeadWithZero);
}

INSTANTIATE_TEST_SUITE_P(Ranges, CodeShapeTest,
                         testing::Values(DrawCase{0, 10, 4, "0123456789", true},   // one digit per draw
                                         DrawCase{1, 10, 4, "123456789", false},   // 0 never drawn
                                         DrawCase{0, 100, 3, "0123456789", true},  // numbers of two digits, cut
                                         DrawCase{0, 2, 6, "01", true}));

TEST_F(CodeGeneratorTest, numbers_of_two_digits_are_concatenated_and_the_code_cut_to_its_length) {
  Generator(10, 12, 3);  // draws 10 or 11: "1010", "1011", "1110" or "1111" cut to three characters
  for (const std::string& code : Games(50)) EXPECT_TRUE(code == "101" || code == "111") << code;
}

TEST_F(CodeGeneratorTest, a_draw_registers_the_code_logs_it_and_announces_it_with_its_id) {
  Generator(0, 10, 4, "vault");
  std::vector<std::string> heard;
  Engine::Subscription s = generator->OnPasswordGenerated.Add(
      [&](const std::string& id, const std::string& code) { heard.push_back(id + "=" + code); });
  generator->GeneratePassword();
  const std::string code = Code("vault");
  ASSERT_EQ(code.size(), 4u);
  EXPECT_EQ(heard, (std::vector<std::string>{"vault=" + code}));
  EXPECT_TRUE(log.Contains("Código de vault: " + code)) << log.Text();
  EXPECT_EQ(generator->PreviousCode(), code);
}

TEST_F(CodeGeneratorTest, the_same_seed_draws_the_same_codes) {
  Generator(0, 10, 4);
  Engine::Random::InitState(7);
  const std::vector<std::string> first = Games(20);
  Engine::Random::InitState(7);
  EXPECT_EQ(Games(20), first);
}

TEST_F(CodeGeneratorTest, the_difficulty_adaptable_generator_takes_the_length_of_the_current_mode_at_each_draw) {
  LoadSceneJson(R"({"objects": [
    {"name": "Lengths", "id": "lengths", "components": [{"type": "ByDifficultyIntProvider", "valuesByDifficulty": [
      {"DifficultyMode": "Easy", "Value": 3}, {"DifficultyMode": "Medium", "Value": 4}, {"DifficultyMode": "Hard", "Value": 6}]}]},
    {"name": "Main", "components": [{"type": "CodePasswordGeneratorDifficultyAdaptable", "passwordID": "safe",
      "minValue": 0, "maxValue": 10, "passwordLenghtValue": {"ref": "lengths"}}]}]})");
  Step();
  generator = &On<CodePasswordGeneratorBasic>("Main");
  struct ModeLength {
    Data::DifficultyMode mode;
    size_t length;
  };
  for (ModeLength m : {ModeLength{Data::DifficultyMode::Easy, 3}, ModeLength{Data::DifficultyMode::Hard, 6},
                       ModeLength{Data::DifficultyMode::Medium, 4}}) {
    settings.SetDifficultyMode(m.mode);
    generator->GeneratePassword();
    EXPECT_EQ(Code("safe").size(), m.length);
  }
  // No entry for the mode: length 0, the empty code, and the next game still starts.
  settings.SetDifficultyMode(Data::DifficultyMode::Ghost);
  generator->GeneratePassword();
  generator->GeneratePassword();
  EXPECT_EQ(Code("safe"), "");
}

// Data that allows one code only: the generator keeps it (with a warning) instead of redrawing
// for ever and hanging the start of the next game.
struct SingleCodeCase {
  int min, max, length;
  const char* code;
};
class SingleCodeTest : public CodeGeneratorTest, public testing::WithParamInterface<SingleCodeCase> {};

TEST_P(SingleCodeTest, a_generator_with_one_possible_code_keeps_it_and_says_so) {
  const SingleCodeCase c = GetParam();
  Generator(c.min, c.max, c.length);
  EXPECT_EQ(Games(3), (std::vector<std::string>{c.code, c.code, c.code}));
  EXPECT_EQ(log.Count("no code other than the previous one can be drawn for 'safe'"), 2u) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Data, SingleCodeTest,
                         testing::Values(SingleCodeCase{0, 10, 0, ""},    // no length
                                         SingleCodeCase{5, 6, 2, "55"},  // a range of one number
                                         SingleCodeCase{10, 12, 1, "1"}  // every number begins alike
                                         ));

TEST_F(CodeGeneratorTest, each_begin_of_the_game_timer_draws_a_new_code) {
  LoadSceneJson(R"({"objects": [
    {"name": "Timer", "id": "timer", "components": [{"type": "GameTimer"}]},
    {"name": "Main", "id": "main", "components": [{"type": "CodePasswordGenerator", "passwordID": "safe",
      "minValue": 0, "maxValue": 10, "passwordLenghtValue": 4}]},
    {"name": "Redraw", "components": [{"type": "GenerateCodePasswordOnGameTimerBegin", "gameTimer": {"ref": "timer"},
      "codePasswordGenerator": {"ref": "main"}}]}]})");
  Step();
  auto& timer = On<Game::GameTimer>("Timer");
  std::vector<std::string> codes;
  for (float seconds : {0.1f, 5.0f}) {
    timer.InitTimer(seconds, {}).Forget();
    codes.push_back(Code("safe"));
    StepSeconds(seconds + 0.2);
  }
  ASSERT_EQ(codes[0].size(), 4u);
  ASSERT_EQ(codes[1].size(), 4u);
  EXPECT_NE(codes[0], codes[1]);
}

}  // namespace
}  // namespace Orvalis::Testing
