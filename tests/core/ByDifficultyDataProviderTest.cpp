// Values chosen by the difficulty mode.
#include <memory>
#include <ostream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/data/Settings.h"
#include "core/game/data/ByDifficultyFloatProvider.h"
#include "core/game/data/ByDifficultyIntProvider.h"
#include "platform/di/DiContainer.h"
#include "support/LevelSceneTest.h"

namespace Orvalis::Game::Data {
namespace {

using ::Orvalis::Data::DifficultyMode;

// `settings` is declared before `container`, so it is constructed first and destroyed last. The
// container can refer to it for its whole life.
struct ByDifficultyFixture : Engine::Testing::LevelSceneTest {
  ::Orvalis::Data::Settings settings;
  Engine::DiContainer container{"Game", nullptr, &scene};

  ByDifficultyFixture() {
    container.Bind<::Orvalis::Data::ISettings>().FromInstance(settings);
    container.Build();
  }

  // A started provider of type `type` whose authored entries are `entries`.
  template <class Provider>
  Provider& Make(std::string_view type, std::string_view entries) {
    // Doubled braces come out of fmt as single JSON braces. The two `{}` take the type name and
    // the entries, which must already be a valid JSON array.
    Build(fmt::format(R"({{"objects": [{{"name": "Provider", "components": [{{"type": "{}", "valuesByDifficulty": {}}}]}}]}})",
                      type, entries));
    // A mistake in the authored entries shows up here as a log line, before it can be mistaken for
    // a wrong result.
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
    // The object is injected only after it exists. This step hands the provider the ISettings
    // bound in the constructor.
    container.InjectGameObject(At("Provider"));
    // `Provider` and `type` must name the same class, as the result is dereferenced unchecked. The
    // caller still has to call Step before GetData sees the entries.
    return *At("Provider").GetComponent<Provider>();
  }
};

struct GetDataCase {
  std::string name;
  std::string entries;
  DifficultyMode mode;
  int expected;
};
void PrintTo(const GetDataCase& c, std::ostream* os) { *os << c.name; }

class GetDataTest : public ByDifficultyFixture, public testing::WithParamInterface<GetDataCase> {};

TEST_P(GetDataTest, gives_the_first_entry_of_the_current_mode_or_zero) {
  auto& provider = Make<ByDifficultyIntProvider>("ByDifficultyIntProvider", GetParam().entries);
  Step();
  // The mode changes after the start, so the provider cannot have picked its value in advance.
  settings.SetDifficultyMode(GetParam().mode);
  EXPECT_EQ(provider.GetData(), GetParam().expected);
}

constexpr const char* EasyAndHard = R"([{"DifficultyMode": "Easy", "Value": 1}, {"DifficultyMode": "Hard", "Value": 3}])";
constexpr const char* TwoForHard = R"([{"DifficultyMode": "Hard", "Value": 3}, {"DifficultyMode": "Hard", "Value": 4}])";

// With entries for Easy and Hard, asking for Medium gives 0, not a neighbouring value. Two Hard
// entries, 3 and 4, give 3. An entry may also name its mode by number, and 0 matches Ghost.
INSTANTIATE_TEST_SUITE_P(
    Entries, GetDataTest,
    testing::Values(GetDataCase{"no_entry_for_the_mode", EasyAndHard, DifficultyMode::Medium, 0},
                    GetDataCase{"the_entry_for_the_mode", EasyAndHard, DifficultyMode::Hard, 3},
                    GetDataCase{"the_first_of_two_entries", TwoForHard, DifficultyMode::Hard, 3},
                    GetDataCase{"a_mode_given_by_number", R"([{"DifficultyMode": 0, "Value": 7}])", DifficultyMode::Ghost, 7},
                    GetDataCase{"an_empty_list", "[]", DifficultyMode::Ghost, 0}));

TEST_F(ByDifficultyFixture, the_authored_entries_count_from_the_start_and_the_mode_is_read_at_every_call) {
  auto& provider = Make<ByDifficultyFloatProvider>(
      "ByDifficultyFloatProvider",
      R"([{"DifficultyMode": "Easy", "Value": 1.5}, {"DifficultyMode": "Hard", "Value": 2.5}])");
  settings.SetDifficultyMode(DifficultyMode::Easy);
  EXPECT_EQ(provider.GetData(), 0.0f);  // not started yet

  Step();
  EXPECT_EQ(provider.GetData(), 1.5f);
  settings.SetDifficultyMode(DifficultyMode::Hard);
  // There is no step since the mode changed, so the 2.5 comes from a fresh lookup in this call.
  EXPECT_EQ(provider.GetData(), 2.5f);
}

}  // namespace
}  // namespace Orvalis::Game::Data
