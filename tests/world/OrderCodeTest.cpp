// The order code of three levers and the randomizer that draws its order and lays out the markers.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/utils/extensions/ListExtensions.h"
#include "interaction/Interactable.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "support/SceneTest.h"
#include "world/puzzles/IPasswordFeedback.h"
#include "world/puzzles/codes/PasswordOfInteractables.h"
#include "world/puzzles/codes/PuzzleRandomizer.h"

namespace Orvalis::Testing {

// Both feedbacks of a terminal: "Right" and "Wrong" are written down; the wrong one lasts until
// the test ends it.
class RecordingCodeFeedback final : public Engine::Component,
                                    public Game::Puzzles::IRightPasswordFeedback,
                                    public Game::Puzzles::IWrongPasswordFeedback {
 public:
  static void Reflect(Engine::TypeBuilder<RecordingCodeFeedback>&) {}
  std::vector<std::string> shown;
  // Stays open until a test calls TrySetResult, so the test decides how long the wrong feedback
  // plays.
  Engine::TaskCompletionSource<> wrongEnds;
  Engine::Task<> ShowRightPasswordFeedback(Engine::CancellationToken) override {
    shown.push_back("Right");
    return {};
  }
  Engine::Task<> ShowWrongPasswordFeedback(Engine::CancellationToken) override {
    shown.push_back("Wrong");
    // A fresh source for each showing: a completed one cannot be waited on again, so a second
    // wrong attempt would otherwise end at once.
    wrongEnds = Engine::TaskCompletionSource<>();
    return wrongEnds.Task();
  }
};
// Lets the scene JSON in Load name this class as a component type.
BRASK_REGISTER_COMPONENT(RecordingCodeFeedback);

namespace {

using Game::Interaction::Interactable;
using Game::Puzzles::PasswordOfInteractables;

// The pointers are filled by Load, so each test calls it once before anything else; a second call
// would append three more levers behind the first three.
struct OrderCodeTest : Engine::Testing::SceneTest {
  std::vector<Interactable*> levers;
  PasswordOfInteractables* terminal = nullptr;
  RecordingCodeFeedback* feedback = nullptr;

  // The argument is pasted into the terminal's JSON object right after its lever list, so it has
  // to begin with a comma, as in `, "password": [2, 3, 1]`. The lookups below go by position among
  // the roots: 0 to 2 are the levers and 3 is the terminal, so objects added to the JSON belong
  // after these.
  void Load(const std::string& terminalFields) {
    Engine::Scene& level = LoadSceneJson(R"({"objects": [
      {"name": "Lever0", "id": "l0", "components": [{"type": "Interactable"}]},
      {"name": "Lever1", "id": "l1", "components": [{"type": "Interactable"}]},
      {"name": "Lever2", "id": "l2", "components": [{"type": "Interactable"}]},
      {"name": "Terminal", "components": [{"type": "RecordingCodeFeedback"},
        {"type": "PasswordOfInteractables", "interactableObjects": [{"ref": "l0"}, {"ref": "l1"}, {"ref": "l2"}])" +
                                         terminalFields + "}]}]}");
    const auto roots = level.GetRootGameObjects();
    for (int i = 0; i < 3; ++i) levers.push_back(roots[i]->GetComponent<Interactable>());
    terminal = roots[3]->GetComponent<PasswordOfInteractables>();
    feedback = roots[3]->GetComponent<RecordingCodeFeedback>();
    Step();
  }
  // Takes lever indexes counted from 0 in the order of use, not password numbers. The tasks are
  // not awaited and no frame is stepped, so the tests that check right after a call also require
  // the terminal to react within Interact itself.
  void Use(std::vector<int> order) {
    for (int i : order) levers[i]->Interact({}).Forget();
  }
  std::vector<bool> Enabled() const {
    std::vector<bool> flags;
    for (const Interactable* lever : levers) flags.push_back(lever->Enabled());
    return flags;
  }
};

// Entry i of the password is the turn, counted from 1, at which lever i must be used. With [2, 3,
// 1] lever 0 comes second, lever 1 third and lever 2 first, hence the uses 2, 0, 1.
TEST_F(OrderCodeTest, the_order_two_three_one_opens_with_the_third_lever_first_and_stays_disabled) {
  Load(R"(, "password": [2, 3, 1])");
  Use({2, 0});
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false})) << "each use disables its lever";
  EXPECT_TRUE(feedback->shown.empty());
  Use({1});
  EXPECT_EQ(feedback->shown, (std::vector<std::string>{"Right"}));
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false}));
  // Further frames give a delayed re-enabling the chance to show itself.
  Step(5);
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false}));
}

TEST_F(OrderCodeTest, a_wrong_order_is_judged_after_the_last_use_and_then_the_next_attempt_starts_afresh) {
  Load(R"(, "password": [2, 3, 1])");
  // Lever 0 has turn 2, so using it first already spoils the attempt, yet the terminal has to wait
  // for the third use before it judges.
  Use({0});
  EXPECT_TRUE(feedback->shown.empty()) << "a step out of order is not reported at once";
  Use({2, 1});
  EXPECT_EQ(feedback->shown, (std::vector<std::string>{"Wrong"}));
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false})) << "nothing can be used while the feedback plays";
  // Ending the feedback resumes the terminal within this call; the levers and the count are
  // checked with no step in between.
  feedback->wrongEnds.TrySetResult();
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(terminal->Count(), 0);
  // The correct order passes only if nothing of the failed attempt is left: one remembered use
  // would shift every turn by one.
  Use({2, 0, 1});
  EXPECT_EQ(feedback->shown, (std::vector<std::string>{"Wrong", "Right"}));
}

TEST_F(OrderCodeTest, an_order_of_another_length_is_ignored) {
  Load(R"(, "password": [2, 3, 1])");
  // Two entries cannot cover three levers, so the old order has to stay. The three entries set
  // afterwards are accepted, and 1, 2, 3 makes the levers open in index order.
  terminal->SetPassword({1, 2});
  EXPECT_EQ(terminal->Password(), (std::vector<std::int32_t>{2, 3, 1}));
  terminal->SetPassword({1, 2, 3});
  Use({0, 1, 2});
  EXPECT_EQ(feedback->shown, (std::vector<std::string>{"Right"}));
}

TEST_F(OrderCodeTest, a_terminal_destroyed_during_the_wrong_feedback_enables_nothing_afterwards) {
  Load(R"(, "password": [2, 3, 1])");
  // Wrong for [2, 3, 1], so the terminal is now waiting on wrongEnds with its levers disabled.
  Use({0, 1, 2});
  // Destroys the component alone, not its object, so the feedback beside it can still be ended
  // below. The wait then finishes for a terminal that is gone, and that must not reach the levers.
  Engine::Destroy(*terminal);
  Step();
  feedback->wrongEnds.TrySetResult();
  Step();
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false}));
}

struct PuzzleRandomizerTest : Engine::Testing::SceneTest {};

// Each seed is checked twice over: the markers must agree with the password that was drawn, and
// the password must agree with a shuffle repeated by hand.
TEST_F(PuzzleRandomizerTest, place_i_shows_the_number_of_the_use_of_lever_i_and_a_seed_repeats_the_order) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    // Seeding has to come before the load, because the randomizer draws while the scene is being
    // loaded; no step follows before the results are read.
    Utils::Extensions::ListExtensions::Seed(seed);
    Engine::Scene& level = LoadSceneJson(R"({"objects": [
      {"name": "Lever0", "id": "l0", "components": [{"type": "Interactable"}]},
      {"name": "Lever1", "id": "l1", "components": [{"type": "Interactable"}]},
      {"name": "Lever2", "id": "l2", "components": [{"type": "Interactable"}]},
      {"name": "Place0", "id": "p0", "position": [0, 0, 0]},
      {"name": "Place1", "id": "p1", "position": [1, 0, 0]},
      {"name": "Place2", "id": "p2", "position": [2, 0, 0]},
      {"name": "Key1", "id": "k1", "position": [5, 5, 5]},
      {"name": "Key2", "id": "k2", "position": [5, 5, 5]},
      {"name": "Key3", "id": "k3", "position": [5, 5, 5]},
      {"name": "Terminal", "components": [
        {"type": "PasswordOfInteractables", "interactableObjects": [{"ref": "l0"}, {"ref": "l1"}, {"ref": "l2"}],
         "password": [1, 2, 3]},
        {"type": "PuzzleRandomizer", "keysTransforms": [{"ref": "p0"}, {"ref": "p1"}, {"ref": "p2"}],
         "keys": [{"ref": "k1"}, {"ref": "k2"}, {"ref": "k3"}]}]}]})",
                                         "Level" + std::to_string(seed));
    // The markers now sit below their places, so the roots are the levers, the places and the terminal.
    const auto roots = level.GetRootGameObjects();
    // Ten objects are listed and three keys have moved, which leaves seven roots. The assertion
    // also guards the fixed indexes used below.
    ASSERT_EQ(roots.size(), 7u);
    const auto order = roots[6]->GetComponent<PasswordOfInteractables>()->Password();
    ASSERT_EQ(order.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      Engine::Transform& place = roots[3 + i]->transform();
      ASSERT_EQ(place.ChildCount(), 1u);
      Engine::Transform& marker = *place.GetChild(0);
      // If the order is [3, 1, 2], lever 0 is used third, so place 0 must carry Key3, place 1 Key1
      // and place 2 Key2.
      EXPECT_EQ(marker.gameObject().Name(), "Key" + std::to_string(order[i])) << "seed " << seed;
      // The keys start at (5, 5, 5), so a marker that was given a new parent but not moved onto
      // its place fails here.
      EXPECT_EQ(marker.Position(), glm::vec3(static_cast<float>(i), 0.0f, 0.0f));
    }
    // Sorting a copy shows that each turn occurs exactly once, while `order` keeps its sequence
    // for the comparison below.
    std::vector<std::int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::int32_t>{1, 2, 3}));
    // Winds the shared generator back to where it stood before the load. The results match only if
    // the randomizer shuffles 1, 2, 3 from that same state, with no other draw before it.
    Utils::Extensions::ListExtensions::Seed(seed);
    std::vector<std::int32_t> again{1, 2, 3};
    Utils::Extensions::ListExtensions::Shuffle(again);
    EXPECT_EQ(order, again) << "the order comes from the shared shuffle";
  }
}

}  // namespace
}  // namespace Orvalis::Testing
