// The interactable kinds in small scenes stepped at the fixed delta: double doors, hold-to-use,
// several hits and the change of material.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "core/utils/TimeAdapter.h"
#include "interaction/InteractableOpenClose.h"
#include "interaction/Selectable.h"
#include "interaction/kinds/InteractableChangeMaterial.h"
#include "interaction/kinds/InteractableDoubleDoorBasic.h"
#include "interaction/kinds/InteractableHoldTime.h"
#include "interaction/kinds/InteractableSeveralHits.h"
#include "interaction/kinds/ProgressOnHoldTimeInteraction.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "responses/IHitInteractableConsequence.h"
#include "support/TempFolder.h"

namespace Orvalis::Testing {

extern std::vector<std::string> journal;
// A consequence with wait set is suspended on this until a test completes it, so a test decides
// when a long response ends.
extern Engine::TaskCompletionSource<> gate;

// A hit consequence that writes its label when it starts and when it ends; with `wait` it ends
// only when the test opens `gate`.
class JournalHit final : public Engine::Component, public Game::Interaction::IHitInteractableConsequence {
 public:
  // These names are the keys under which the scene JSON sets the two fields.
  static void Reflect(Engine::TypeBuilder<JournalHit>& t) {
    t.Field("label", &JournalHit::label).Field("wait", &JournalHit::wait);
  }
  Engine::Task<> OnHitInteractable(Engine::CancellationToken) override {
    journal.push_back(label);
    // Without wait the method runs to its end inside the call, so both entries are written before
    // the caller continues.
    if (wait) co_await gate.Task();
    journal.push_back(label + " done");
  }
  std::string label;
  bool wait = false;
};
BRASK_REGISTER_COMPONENT(JournalHit);

namespace {

using Game::Interaction::InteractableOpenClose;

struct KindsTest : InteractionSceneTest {
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  std::vector<std::string> doorEvents;
  std::vector<Engine::Subscription> subscriptions;

  KindsTest() {
    journal.clear();
    // A completed gate would let every later wait straight through, so each test begins with a
    // fresh one.
    gate = {};
    // Bound in the constructor, before a test loads the scene whose components use the clock.
    services.Bind<Utils::ITimeAdapter>().FromInstance(clock);
  }
  // Writes all four events into one list, so that tests can check their order as well as their
  // number.
  void Journal(Game::Interaction::IOpenClose& door) {
    subscriptions.push_back(door.OnStartInteraction.Add([this] { doorEvents.push_back("start"); }));
    subscriptions.push_back(door.OnEndInteraction.Add([this] { doorEvents.push_back("end"); }));
    subscriptions.push_back(door.OnOpen.Add([this] { doorEvents.push_back("open"); }));
    subscriptions.push_back(door.OnClose.Add([this] { doorEvents.push_back("close"); }));
  }
};

// ---- Double doors ----------------------------------------------------------------------------

struct DoubleDoorTest : KindsTest {
  // The three pointers are null until Build has loaded the scene.
  Game::Interaction::InteractableDoubleDoorBasic* group = nullptr;
  InteractableOpenClose* left = nullptr;
  InteractableOpenClose* right = nullptr;

  // The rightConditions fragment goes inside the right leaf's component and must bring its own
  // leading comma. The journal is attached last, so nothing raised while loading or starting is
  // recorded.
  void Build(bool automatic, const std::string& rightConditions = "") {
    LoadSceneJson(R"({"objects": [
      {"name": "Left", "id": "l", "components": [{"type": "InteractableOpenClose", "rotationOpen": [0, 90, 0],
         "applyPositionMotion": false, "openAudioName": "DoorOpen", "closeAudioName": "DoorClose"}]},
      {"name": "Right", "id": "r", "components": [{"type": "InteractableOpenClose", "rotationOpen": [0, -90, 0],
         "applyPositionMotion": false, "openAudioName": "DoorOpen", "closeAudioName": "DoorClose")" +
                  rightConditions + R"(}]},
      {"name": "Key", "id": "key", "components": [{"type": "ConditionToInteract", "mandatoryPreviousEventName": "Key"}]},
      {"name": "Double", "components": [{"type": "InteractableDoubleDoorBasic", "doors": [{"ref": "l"}, {"ref": "r"}],
         "openAndCloseAutomatic": )" +
                  std::string(automatic ? "true" : "false") + R"(}, {"type": "JournalResponse", "label": "group"}]}]})");
    Step();
    group = &On<Game::Interaction::InteractableDoubleDoorBasic>("Double");
    left = &On<InteractableOpenClose>("Left");
    right = &On<InteractableOpenClose>("Right");
    Journal(*group);
  }
  // The angle is read in the range 0 to 360, so the right leaf's opening of -90 comes back as 270.
  float Yaw(InteractableOpenClose* leaf) const { return leaf->transform().LocalEulerAngles().y; }
};

TEST_F(DoubleDoorTest, one_interaction_moves_every_leaf_together_and_the_group_reports_after_all_have_ended) {
  Build(false);
  Engine::Task<bool> request = group->Interact({});
  // Raised inside the call, before any step; both leaves are already moving as well.
  EXPECT_EQ(doorEvents, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(left->Moving());
  EXPECT_TRUE(right->Moving());
  group->Interact({}).Forget();  // ignored while moving
  // Long enough for the whole opening movement, so the request has to be complete afterwards.
  StepSeconds(0.6);
  ASSERT_TRUE(request.IsCompleted());
  EXPECT_TRUE(request.Result());
  // A single start shows that the second request was dropped, and open comes before end.
  EXPECT_EQ(doorEvents, (std::vector<std::string>{"start", "open", "end"}));
  EXPECT_EQ(journal, (std::vector<std::string>{"group", "group done"}));
  EXPECT_NEAR(Yaw(left), 90.0f, 0.01f);
  EXPECT_NEAR(Yaw(right), 270.0f, 0.01f);
  EXPECT_EQ(audio.played, (std::vector<std::string>{"DoorOpen", "DoorOpen"}));
  EXPECT_TRUE(group->IsOpen());
  EXPECT_FALSE(group->Moving());
}

TEST_F(DoubleDoorTest, the_group_follows_its_first_leaf_while_each_leaf_toggles_from_its_own_state) {
  Build(false);
  // Opens one leaf behind the group's back. The group still reads closed because it looks at the
  // left leaf, and it raises no event for this.
  right->SetOpen(true, false).Forget();
  EXPECT_FALSE(group->IsOpen());
  group->Interact({}).Forget();
  StepSeconds(0.6);
  // Each leaf reverses its own state, so one interaction opens the left and closes the right. The
  // group reports open because its first leaf opened.
  EXPECT_TRUE(left->IsOpen());
  EXPECT_FALSE(right->IsOpen());
  EXPECT_TRUE(group->IsOpen());
  EXPECT_EQ(doorEvents, (std::vector<std::string>{"start", "open", "end"}));
}

TEST_F(DoubleDoorTest, automatic_closing_shuts_the_leaves_2_s_after_opening_and_ignores_the_group_meanwhile) {
  Build(true);
  group->Interact({}).Forget();
  StepSeconds(0.6);
  ASSERT_TRUE(group->IsOpen());
  // The leaves have stopped, but the group counts as moving until the automatic closing is over;
  // that is what blocks the next request.
  EXPECT_TRUE(group->Moving());
  group->Interact({}).Forget();  // ignored: the automatic closing is under way
  StepSeconds(1.0);
  EXPECT_TRUE(left->IsOpen());
  // The check above was at 1.6 s, before the wait ends; this one is at 3.2 s, which covers the
  // opening, the 2 s wait and the closing.
  StepSeconds(1.6);
  EXPECT_FALSE(left->IsOpen());
  EXPECT_FALSE(right->IsOpen());
  EXPECT_FALSE(group->Moving());
  // The closing runs the group's responses again but raises no event of the group.
  EXPECT_EQ(doorEvents, (std::vector<std::string>{"start", "open", "end"}));
  EXPECT_EQ(journal, (std::vector<std::string>{"group", "group done", "group", "group done"}));
}

TEST_F(DoubleDoorTest, a_leaf_whose_condition_fails_at_the_automatic_closing_stays_open) {
  Build(true, R"(, "conditionsToInteractObjects": [{"ref": "key"}])");
  // Forced open directly, because the Key event has not happened and the leaf would refuse an
  // ordinary interaction. The group's interaction therefore moves only the left leaf.
  right->SetOpen(true, false).Forget();
  group->Interact({}).Forget();
  StepSeconds(0.6);
  ASSERT_TRUE(left->IsOpen());
  // Covers the 2 s wait and the closing movement of the left leaf.
  StepSeconds(2.6);
  EXPECT_FALSE(left->IsOpen());
  EXPECT_TRUE(right->IsOpen());
  // A leaf that refuses to close must not leave the group blocked.
  EXPECT_FALSE(group->Moving());
}

TEST_F(DoubleDoorTest, forcing_the_group_closed_jumps_every_leaf_without_sound_and_raises_the_group_event) {
  Build(false);
  // No step follows either call, so the leaves have to reach their end positions at once.
  group->SetOpen(true, true).Forget();
  EXPECT_TRUE(left->IsOpen());
  EXPECT_TRUE(right->IsOpen());
  group->SetClosed(true, true).Forget();
  EXPECT_FALSE(left->IsOpen());
  EXPECT_FALSE(right->IsOpen());
  EXPECT_NEAR(Yaw(left), 0.0f, 0.01f);
  EXPECT_TRUE(audio.played.empty());
  EXPECT_TRUE(noise.noises.empty());
  // Only open and close appear: forcing the group is no interaction and raises neither start nor
  // end.
  EXPECT_EQ(doorEvents, (std::vector<std::string>{"open", "close"}));
}

TEST_F(KindsTest, a_double_door_without_leaves_reads_closed_with_an_error) {
  LoadSceneJson(R"({"objects": [{"name": "Double", "components": [{"type": "InteractableDoubleDoorBasic"}]}]})");
  Step();
  // With no doors there is no first leaf to ask, so the group answers closed and logs an error
  // instead of failing.
  EXPECT_FALSE(On<Game::Interaction::InteractableDoubleDoorBasic>("Double").IsOpen());
  EXPECT_NE(log.Text().find("Esta puerta doble no tiene su referencia a la puerta"), std::string::npos);
}

// ---- Hold-to-use -----------------------------------------------------------------------------

struct HoldTest : KindsTest {
  // Stands for the canvas's holding image; the lock reaches it through canvasRoot.
  Engine::Image& image = Add<Engine::Image>();
  Game::Interaction::InteractableHoldTime* lock = nullptr;
  Game::Interaction::Selectable* selectable = nullptr;

  // The fields fragment extends the hold component and needs a leading comma. The image is set to
  // 0.7 before loading, so that the reset to 0 at the start can be seen. The lock is selected
  // last, since unselecting it is how the tests look away.
  void Build(const std::string& fields = "") {
    canvasRoot.holdingImage = &image;
    image.SetFillAmount(0.7f);
    LoadSceneJson(R"({"objects": [{"name": "Lock", "components": [{"type": "BoxCollider"}, {"type": "Selectable"},
        {"type": "InteractableHoldTime", "audioName": "Saw")" + fields + R"(},
        {"type": "JournalResponse", "label": "cut"}]}]})");
    Step();
    lock = &On<Game::Interaction::InteractableHoldTime>("Lock");
    selectable = &On<Game::Interaction::Selectable>("Lock");
    selectable->Select();
  }
};

TEST_F(HoldTest, the_image_fills_over_the_holding_time_and_the_responses_run_when_it_is_full) {
  Build();
  EXPECT_EQ(image.FillAmount(), 0.0f);  // emptied when the object starts
  Engine::Task<bool> request = lock->Interact({});
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Saw"}));
  StepSeconds(2.5);
  // Out-quad gives 1 - (1 - 0.5)² = 0.75 at half the time.
  EXPECT_NEAR(image.FillAmount(), 0.75f, 0.02f);  // half the time on the default ease, out-quad
  lock->Interact({}).Forget();  // pressing again during the hold does nothing
  EXPECT_TRUE(journal.empty());
  // 4.9 s after the first press. The next step ends at 5.1 s, so completion there also proves that
  // the second press did not restart the hold.
  StepSeconds(2.4);
  EXPECT_FALSE(request.IsCompleted());
  StepSeconds(0.2);
  ASSERT_TRUE(request.IsCompleted());
  EXPECT_TRUE(request.Result());
  EXPECT_EQ(journal, (std::vector<std::string>{"cut", "cut done"}));
  EXPECT_EQ(image.FillAmount(), 0.0f);
}

TEST_F(HoldTest, looking_away_abandons_the_hold_empties_the_image_and_stops_the_sound) {
  Build();
  Engine::Task<bool> request = lock->Interact({});
  StepSeconds(3.0);
  selectable->Unselect();
  ASSERT_TRUE(request.IsCompleted());
  // The result is true although no response ran, so a caller cannot tell an abandoned hold from a
  // finished one by it.
  EXPECT_TRUE(request.Result());  // the killed fill ends the wait
  EXPECT_EQ(image.FillAmount(), 0.0f);
  EXPECT_EQ(audio.stopped, (std::vector<std::string>{"Saw"}));
  // Goes past the original five seconds, so a fill that had survived would run the responses.
  StepSeconds(3.0);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(image.FillAmount(), 0.0f);
}

TEST_F(HoldTest, after_a_completed_hold_a_press_does_nothing_until_the_player_has_looked_away) {
  Build(R"(, "holdingTime": 1)");
  lock->Interact({}).Forget();
  StepSeconds(1.1);
  // Each completed hold writes two entries, the start and the end of the response.
  ASSERT_EQ(journal.size(), 2u);
  Engine::Task<bool> again = lock->Interact({});
  // The request returns at once instead of beginning a new hold.
  EXPECT_TRUE(again.IsCompleted());
  StepSeconds(1.1);
  EXPECT_EQ(journal.size(), 2u);
  // Looking away and back makes the lock ready again, and the third press adds two more entries.
  selectable->Unselect();
  selectable->Select();
  lock->Interact({}).Forget();
  StepSeconds(1.1);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(HoldTest, a_completed_hold_with_a_disable_option_is_over_at_once) {
  Build(R"(, "holdingTime": 1, "disableOnInteract": true)");
  lock->Interact({}).Forget();
  StepSeconds(1.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"cut", "cut done"}));
  EXPECT_FALSE(lock->Enabled());
  // Disabling also drops the selection, so no look away is needed to end the hold.
  EXPECT_FALSE(selectable->Selected());
  EXPECT_FALSE(lock->Holding());
}

TEST_F(HoldTest, pausing_the_game_stops_the_fill_and_solve_it_runs_the_responses_without_a_hold) {
  Build();
  lock->Interact({}).Forget();
  StepSeconds(1.0);
  const float reached = image.FillAmount();
  // Steps still run with a scale of zero, but no scaled time passes and the fill has to stand
  // still.
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(2.0);
  EXPECT_EQ(image.FillAmount(), reached);
  // The scale is global, so it is restored here rather than left to affect later tests.
  Engine::Time::SetTimeScale(1.0f);
  // Abandons the paused hold, so the entries below can only come from the solve.
  selectable->Unselect();
  Engine::Task<bool> solved = lock->InteractWithoutCondition({});
  ASSERT_TRUE(solved.IsCompleted());
  EXPECT_TRUE(solved.Result());
  EXPECT_EQ(journal, (std::vector<std::string>{"cut", "cut done"}));
}

TEST_F(KindsTest, a_progress_bar_is_placed_by_the_clamped_progress_and_put_back_by_a_reset) {
  LoadSceneJson(R"({"objects": [{"name": "Bar", "id": "bar", "position": [0, 1, 0]},
      {"name": "End", "id": "end", "position": [4, 1, 0]},
      {"name": "Progress", "components": [{"type": "ProgressBarOnHoldTimeInteraction",
         "progressBarTransform": {"ref": "bar"}, "endProgressBarTransform": {"ref": "end"}}]}]})");
  Step();
  auto& progress = On<Game::Interaction::Interactables::ProgressBarOnHoldTimeInteraction>("Progress");
  Engine::Transform& bar = Find("Bar").transform();
  // A quarter of the way from x 0 to x 4 is 1.
  progress.UpdateProgress(0.25f);
  EXPECT_NEAR(bar.Position().x, 1.0f, 1e-5f);
  // 1.5 is limited to 1, which puts the bar exactly on its end at 4 instead of at 6.
  progress.UpdateProgress(1.5f);
  EXPECT_NEAR(bar.Position().x, 4.0f, 1e-5f);
  progress.OnReset();
  EXPECT_NEAR(bar.Position().x, 0.0f, 1e-5f);
  progress.OnFinish();
  EXPECT_FALSE(Find("Bar").ActiveSelf());
}

// ---- Several hits ----------------------------------------------------------------------------

struct SeveralHitsTest : KindsTest {
  // The fields fragment goes into the board's own component, while hits adds further components
  // after it; both bring their own leading comma. The key object is always there, but counts only
  // when a test refers to it in fields.
  Game::Interaction::InteractableSeveralHits& Board(const std::string& fields, const std::string& hits) {
    LoadSceneJson(R"({"objects": [
      {"name": "Key", "id": "key", "components": [{"type": "ConditionToInteract", "mandatoryPreviousEventName": "Axe"}]},
      {"name": "Board", "components": [{"type": "InteractableSeveralHits")" + fields + R"(},
        {"type": "JournalResponse", "label": "broken"})" + hits + R"(]}]})");
    Step();
    return On<Game::Interaction::InteractableSeveralHits>("Board");
  }
};

TEST_F(SeveralHitsTest, hits_before_the_last_play_the_consequences_one_after_another_and_the_last_runs_the_responses) {
  auto& board = Board("", R"(, {"type": "JournalHit", "label": "crack"}, {"type": "JournalHit", "label": "dust"})");
  // Six interactions are two full rounds at the default of three hits.
  for (int i = 0; i < 6; ++i) board.Interact({}).Forget();
  // One round: the first two hits each play both consequences in component order, the third runs
  // only the response, and the count returns to 0.
  const std::vector<std::string> round{"crack", "crack done", "dust", "dust done",
                                       "crack", "crack done", "dust", "dust done", "broken", "broken done"};
  std::vector<std::string> twice = round;
  twice.insert(twice.end(), round.begin(), round.end());
  EXPECT_EQ(journal, twice);
  EXPECT_EQ(board.CurrentHits(), 0);
}

TEST_F(SeveralHitsTest, a_second_consequence_waits_for_the_first_and_presses_meanwhile_still_count) {
  auto& board = Board("", R"(, {"type": "JournalHit", "label": "crack", "wait": true}, {"type": "JournalHit", "label": "dust"})");
  board.Interact({}).Forget();
  // The first consequence is held at the gate, so dust has not begun.
  EXPECT_EQ(journal, (std::vector<std::string>{"crack"}));
  board.Interact({}).Forget();  // counted while the first hit still plays
  EXPECT_EQ(board.CurrentHits(), 2);
  board.Interact({}).Forget();
  // The third press completes the round and resets the count, although the consequences of the
  // earlier hits are still waiting.
  EXPECT_EQ(board.CurrentHits(), 0);
  EXPECT_EQ(journal.back(), "broken done");
  // The waiting consequences continue inside this call, without a step, so dust done is last right
  // afterwards.
  gate.TrySetResult();
  EXPECT_EQ(journal.back(), "dust done");
}

TEST_F(SeveralHitsTest, refused_requests_do_not_count_and_solve_it_counts_like_a_hit) {
  auto& board = Board(R"(, "hitsToInteract": 2, "conditionsToInteractObjects": [{"ref": "key"}])", "");
  // The Axe event has not been achieved, so the condition refuses; the next request is refused
  // with the board disabled as well.
  EXPECT_FALSE(board.Interact({}).Result());
  board.SetEnabled(false);
  EXPECT_FALSE(board.Interact({}).Result());
  EXPECT_EQ(board.CurrentHits(), 0);
  // Gets past both the failed condition and the disabled state, which still hold here, and counts
  // as the first of the two hits needed.
  board.InteractWithoutCondition({}).Forget();
  EXPECT_EQ(board.CurrentHits(), 1);
  board.InteractWithoutCondition({}).Forget();
  EXPECT_EQ(journal, (std::vector<std::string>{"broken", "broken done"}));
}

TEST_F(SeveralHitsTest, one_hit_to_interact_runs_the_responses_every_time_without_consequences) {
  // With one hit needed, every hit is also the last, so the crack consequence never plays.
  auto& board = Board(R"(, "hitsToInteract": 1)", R"(, {"type": "JournalHit", "label": "crack"})");
  board.Interact({}).Forget();
  board.Interact({}).Forget();
  EXPECT_EQ(journal, (std::vector<std::string>{"broken", "broken done", "broken", "broken done"}));
}

// ---- Change material -------------------------------------------------------------------------

struct ChangeMaterialTest : KindsTest {
  Engine::Testing::TempFolder folder;
  ChangeMaterialTest() {
    // The loader is pointed at the temporary folder, and the material written there, before a test
    // loads a scene that names it by relative path. The stream is a temporary, so the file is
    // closed and complete at the end of its statement.
    loader = Engine::LevelLoader(folder.Path());
    std::filesystem::create_directories(folder / "materials");
    std::ofstream(folder / "materials/Lit.json") << R"({"type": "Material", "color": "#FFFF00FF"})";
  }
};

TEST_F(ChangeMaterialTest, the_renderer_keeps_the_new_material_for_good_also_after_solve_it) {
  LoadSceneJson(R"({"objects": [{"name": "Screen", "id": "screen", "components": [{"type": "MeshRenderer"}]},
      {"name": "Switch", "components": [{"type": "InteractableChangeMaterial", "itemRenderer": {"ref": "screen"},
         "interactedMaterial": "materials/Lit.json"}, {"type": "JournalResponse", "label": "on", "wait": true}]},
      {"name": "Other", "components": [{"type": "InteractableChangeMaterial", "itemRenderer": {"ref": "screen"},
         "interactedMaterial": "materials/Lit.json"}]}]})");
  Step();
  auto& renderer = On<Engine::MeshRenderer>("Screen");
  auto& button = On<Game::Interaction::InteractableChangeMaterial>("Switch");
  // Clearing the material before each interaction makes it visible that the interaction itself has
  // set it.
  renderer.SetSharedMaterial(nullptr);
  // The switch's response has wait set and stays open at the gate, which keeps the switch busy for
  // the second press.
  button.Interact({}).Forget();
  ASSERT_NE(renderer.SharedMaterial(), nullptr);
  // The green part of the colour is FF, and 255 / 255 reads as 1.
  EXPECT_EQ(renderer.SharedMaterial()->Color().g, 1.0f);
  renderer.SetSharedMaterial(nullptr);
  button.Interact({}).Forget();  // busy: no response, but the material is set again
  EXPECT_NE(renderer.SharedMaterial(), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"on"}));
  renderer.SetSharedMaterial(nullptr);
  On<Game::Interaction::InteractableChangeMaterial>("Other").InteractWithoutCondition({}).Forget();
  EXPECT_NE(renderer.SharedMaterial(), nullptr);
  // Lets the suspended response finish before the fixture is taken down.
  gate.TrySetResult();
}

}  // namespace
}  // namespace Orvalis::Testing
