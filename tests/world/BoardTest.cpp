// The board puzzle: a 3 x 3 board built from level data, the neighbours a walker may enter in
// their order, checks, resets, the enemy's cleaning and the squares' reactions.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "platform/core/Random.h"
#include "platform/render/effects/ParticleSystem.h"
#include "support/SceneTest.h"
#include "world/PuzzleDoubles.h"
#include "world/puzzles/board/Board.h"
#include "world/puzzles/board/BoardSquare.h"

namespace Orvalis::Testing {
namespace {

using Game::Puzzles::Board;
using Game::Puzzles::BoardSquare;
using Game::Puzzles::IBoardSquare;

// Builds boards from JSON and gathers what the squares cause: cutscenes and transports write to
// `calls`, achieved events to `heard`. `level` is set by Build, so Find and Square may only be
// used after it.
struct BoardTest : Engine::Testing::SceneTest {
  CheckableEvents::CheckableEventsProvider events;
  Utils::MainCancellationTokenProvider tokens;
  Calls calls;
  RecordingCutsceneManager cutscenes;
  Engine::Scene* level = nullptr;

  BoardTest() {
    cutscenes.calls = &calls;
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    services.Bind<Game::Cutscenes::ICutsceneManager>().FromInstance(cutscenes);
    // Built here already, so LoadSceneJson goes straight to injecting; a further binding has to be
    // added above this line.
    services.Build();
  }

  // Squares "R<row>C<column>", each with the fields and extra components given for it.
  Board& Build(const std::map<std::string, std::string>& fields = {},
               const std::map<std::string, std::string>& components = {}, const std::string& moreObjects = "") {
    std::string squares, rows;
    for (int r = 0; r < 3; ++r) {
      std::string row;
      for (int c = 0; c < 3; ++c) {
        const std::string name = fmt::format("R{}C{}", r, c);
        auto f = fields.find(name);
        auto k = components.find(name);
        // The entry of `fields` goes inside the BoardSquare object and is written without braces,
        // the entry of `components` follows it as whole JSON objects. Each square ends with a
        // comma because the board comes last in the array; `moreObjects` sits between them and
        // must end with a comma too.
        squares += fmt::format(R"({{"name": "{0}", "id": "{0}", "components": [{{"type": "BoardSquare"{1}}}{2}]}},)", name,
                               f == fields.end() ? "" : ", " + f->second, k == components.end() ? "" : ", " + k->second);
        // The board refers to its squares by id, and their place in these lists gives the row and
        // the column: "R2C1" is the second entry of the third list.
        row += fmt::format(R"({}{{"ref": "{}"}})", c ? ", " : "", name);
      }
      rows += fmt::format(R"({}{{"Squares": [{}]}})", r ? ", " : "", row);
    }
    level = &LoadSceneJson(fmt::format(R"({{"objects": [{}{}
      {{"name": "Board", "components": [{{"type": "Board", "boardSquares": [{}]}}]}}]}})",
                                       squares, moreObjects, rows));
    Step();
    return *Find("Board").GetComponent<Board>();
  }
  // Tries the roots first and then what Transform::Find gives below each of them. It has to find
  // inactive objects as well, such as the stains and the parked cart.
  Engine::GameObject& Find(const std::string& name) {
    for (Engine::GameObject* root : level->GetRootGameObjects()) {
      if (root->Name() == name) return *root;
      if (Engine::Transform* child = root->transform().Find(name)) return child->gameObject();
    }
    throw std::runtime_error("no object " + name);
  }
  BoardSquare& Square(const std::string& name) { return *Find(name).GetComponent<BoardSquare>(); }
  // Records the named event's achievements into `heard`.
  std::vector<std::string> heard;
  std::vector<Engine::Subscription> listening;
  void Listen(const std::string& eventName) {
    // The name is captured by value because the listener outlives this call; the subscription is
    // kept in the fixture for as long as the test runs.
    listening.push_back(events.GetCheckableEvent(eventName)->OnAchieve.Add([this, eventName] { heard.push_back(eventName); }));
  }
};

// `flags` maps a square's name to its access fields, and `expected` is compared as a list, so the
// order of the neighbours counts.
struct NeighbourCase {
  std::string from;
  std::map<std::string, std::string> flags;
  std::vector<std::string> expected;
};
class NeighbourOrderTest : public BoardTest, public testing::WithParamInterface<NeighbourCase> {};

TEST_P(NeighbourOrderTest, lists_the_squares_a_walker_may_enter_above_left_right_below) {
  const NeighbourCase& c = GetParam();
  Board& board = Build(c.flags);
  std::vector<std::string> names;
  for (IBoardSquare* square : board.GetAdjacentAccessibleSquares(Square(c.from)))
    names.push_back(dynamic_cast<BoardSquare*>(square)->Name());
  EXPECT_EQ(names, c.expected);
}

// Closes a square from all four sides.
const std::string kClosed =
    R"("accessibleFromUp": false, "accessibleFromDown": false, "accessibleFromRight": false, "accessibleFromLeft": false)";

// Row 0 is the top one. The middle square has four neighbours; a corner loses the two that would
// lie off the board, and the rest keep their order. In the fifth case the squares above, left and
// right are each closed on the side facing the middle, which leaves only the one below.
INSTANTIATE_TEST_SUITE_P(
    Boards, NeighbourOrderTest,
    testing::Values(
        NeighbourCase{"R1C1", {}, {"R0C1", "R1C0", "R1C2", "R2C1"}},
        NeighbourCase{"R0C0", {}, {"R0C1", "R1C0"}},
        NeighbourCase{"R2C2", {}, {"R1C2", "R2C1"}},
        // Entering the square above is from its lower side, the one below from its upper side.
        NeighbourCase{"R1C1",
                      {{"R0C1", R"("accessibleFromUp": false)"}, {"R2C1", R"("accessibleFromUp": false)"}},
                      {"R0C1", "R1C0", "R1C2"}},
        NeighbourCase{"R1C1",
                      {{"R0C1", R"("accessibleFromDown": false)"}, {"R1C0", R"("accessibleFromRight": false)"},
                       {"R1C2", R"("accessibleFromLeft": false)"}},
                      {"R2C1"}},
        // A closed square is never offered, yet its own flags do not keep a walker in.
        NeighbourCase{"R0C1", {{"R1C1", kClosed}}, {"R0C0", "R0C2"}},
        NeighbourCase{"R1C1", {{"R1C1", kClosed}}, {"R0C1", "R1C0", "R1C2", "R2C1"}}));

TEST_F(BoardTest, the_board_numbers_its_squares_and_passes_on_every_check_also_of_a_checked_square) {
  Board& board = Build();
  EXPECT_EQ(Square("R2C1").Row(), 2);
  EXPECT_EQ(Square("R2C1").Column(), 1);
  int squareChecks = 0, checks = 0;
  Engine::Subscription a = board.OnSquareChecked.Add([&] { ++squareChecks; });
  Engine::Subscription b = Square("R0C2").OnCheck.Add([&] { ++checks; });
  Square("R0C2").Check();
  // Checking a square that is already checked changes no state but must still reach both
  // listeners, so both counts end at 2.
  Square("R0C2").Check();
  EXPECT_TRUE(Square("R0C2").Checked());
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(squareChecks, 2);
  // A pre-check must not clear the checked state.
  Square("R0C2").PreCheck();
  EXPECT_TRUE(Square("R0C2").Checked());
}

TEST_F(BoardTest, a_reset_runs_every_uncheck_reaction_but_no_enemy_one_and_then_reports_once) {
  // Each square gets two reactions, one to any uncheck and one only to the enemy's, so a wrong
  // call shows up as "Scrubbed" in the list.
  std::map<std::string, std::string> reactions;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      reactions[fmt::format("R{}C{}", r, c)] =
          R"({"type": "AchieveCheckableEventOnCheckBoardSquare", "eventName": "Wiped"},
             {"type": "AchieveCheckableEventOnCheckBoardSquare", "eventName": "Scrubbed", "justEnemyUncheck": true})";
  Board& board = Build({}, reactions);
  Listen("Wiped");
  Listen("Scrubbed");
  Engine::Subscription reset = board.OnReset.Add([this] { heard.push_back("reset"); });
  Square("R1C1").Check();

  board.ResetBoard();
  // Nine entries although only R1C1 was checked: a reset unchecks the untouched squares too.
  // "reset" stands last because the board reports after its squares are done.
  std::vector<std::string> expected(9, "Wiped");
  expected.push_back("reset");
  EXPECT_EQ(heard, expected);
  EXPECT_FALSE(Square("R1C1").Checked());

  // The enemy's cleaning: its uncheck, then its enemy uncheck, on the same square.
  heard.clear();
  // Uncheck alone gives "Wiped" and EnemyUncheck alone gives "Scrubbed"; neither sets off the
  // other's reaction.
  Square("R2C0").Check();
  Square("R2C0").Uncheck();
  Square("R2C0").EnemyUncheck();
  EXPECT_EQ(heard, (std::vector<std::string>{"Wiped", "Scrubbed"}));
}

TEST_F(BoardTest, the_enemys_pre_check_plays_the_squares_particles_and_a_check_does_not) {
  // playOnAwake is off, so the particles can only be playing if the square started them.
  Build({}, {{"R1C1", R"({"type": "PlayParticleSystemOnPreCheckBoardSquare", "ps": {"ref": "Dust"}})"}},
        R"({"name": "Dust", "id": "Dust", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},)");
  auto& dust = *Find("Dust").GetComponent<Engine::ParticleSystem>();
  // Checked first on purpose: after the pre-check the particles already play, and a check that
  // started them would go unnoticed.
  Square("R1C1").Check();
  EXPECT_FALSE(dust.IsPlaying());
  Square("R1C1").PreCheck();
  EXPECT_TRUE(dust.IsPlaying());
}

TEST_F(BoardTest, a_checked_square_shows_one_of_its_objects_at_random_and_hides_them_on_uncheck) {
  Board& board = Build({}, {{"R0C0", R"({"type": "ActiveObjectOnCheckBoardSquare",
      "objectsToActive": [{"ref": "Stain1"}, {"ref": "Stain2"}, {"ref": "Stain3"}]})"}},
                       R"({"name": "Stain1", "id": "Stain1", "active": false}, {"name": "Stain2", "id": "Stain2", "active": false},
                          {"name": "Stain3", "id": "Stain3", "active": false},)");
  // Seeded after the build, so the draws below start from the same state in each run.
  Engine::Random::InitState(7);
  auto shown = [&] {
    std::vector<std::string> active;
    for (const char* stain : {"Stain1", "Stain2", "Stain3"})
      if (Find(stain).ActiveSelf()) active.push_back(stain);
    return active;
  };
  std::set<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    Square("R0C0").Check();  // checked again without an uncheck between
    // Still one object after a repeated check, so the one shown before has to be hidden first.
    ASSERT_EQ(shown().size(), 1u);
    seen.insert(shown().front());
  }
  // Two different objects in twelve draws are enough to show a choice, without tying the test to
  // an exact sequence.
  EXPECT_GE(seen.size(), 2u);
  board.ResetBoard();
  EXPECT_TRUE(shown().empty());
}

TEST_F(BoardTest, an_uncheck_frees_the_player_from_the_first_transport_that_carries_them) {
  // The carts are tried in child order. Idle carries nobody and is passed over; Parked is inactive
  // but does carry the player, so it counts and comes before Moving.
  Build({}, {{"R1C1", R"({"type": "FreePlayerFromTransportOnCheckBoardSquare", "transportsParent": {"ref": "Carts"},
      "transformWhereLeavePlayer": {"ref": "Exit"}})"}},
        R"({"name": "Exit", "id": "Exit"},
           {"name": "Carts", "id": "Carts", "children": [
             {"name": "Idle", "active": false, "components": [{"type": "RecordingTransport"}]},
             {"name": "Parked", "active": false, "components": [{"type": "RecordingTransport", "transporting": true}]},
             {"name": "Moving", "components": [{"type": "RecordingTransport", "transporting": true}]}]},)");
  // The carts come from level data, so their log has to be attached by hand before the first
  // uncheck.
  for (const char* cart : {"Idle", "Parked", "Moving"}) Find(cart).GetComponent<RecordingTransport>()->calls = &calls;
  Square("R1C1").Uncheck();
  EXPECT_EQ(calls, std::vector<std::string>{"Free Parked at Exit"});
  Square("R1C1").EnemyUncheck();  // not the uncheck it listens to
  // Parked was released by the first uncheck and no longer carries anyone, so this one reaches
  // Moving.
  Square("R1C1").Uncheck();
  Square("R1C1").Uncheck();  // nobody is carried any more
  EXPECT_EQ(calls, (std::vector<std::string>{"Free Parked at Exit", "Free Moving at Exit"}));
}

TEST_F(BoardTest, the_enemy_cleaning_a_square_starts_its_cutscene_without_a_fade_out) {
  Board& board = Build({}, {{"R0C1", R"({"type": "PlayCutsceneOnUncheckSquare", "cutsceneName": "Slip",
      "keepCutsceneActive": true, "showPlayerAndEnemies": false, "justEnemyUncheck": true})"}});
  // A reset unchecks this square as well, but justEnemyUncheck keeps the cutscene from starting.
  board.ResetBoard();
  EXPECT_TRUE(calls.empty());
  Square("R0C1").Uncheck();
  Square("R0C1").EnemyUncheck();
  // The whole log is compared: the plain uncheck adds nothing, and the enemy's starts the cutscene
  // exactly once.
  EXPECT_EQ(calls, std::vector<std::string>{"Play Slip 0 true false"});
}

}  // namespace
}  // namespace Orvalis::Testing
