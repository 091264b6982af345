// The lock that opens the code-entry screen, in small scenes stepped at the fixed delta.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/codes/CodesSceneTest.h"
#include "core/views/View.h"
#include "interaction/codes/CodeScreen.h"
#include "interaction/codes/InteractableEnterCode.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Text.h"
#include "world/puzzles/IEnterCodeView.h"

namespace Orvalis::Testing {

// Declared outside the unnamed namespace, because inside it the name would mean a separate
// variable with internal linkage. The tests share this one list, so the fixture clears it first.
extern std::vector<std::string> journal;

namespace {

using Game::Interaction::CodeScreen;
using Game::Interaction::Interactable;

// ---- The enter-code lock ---------------------------------------------------------------------

// The code-entry screen as the lock sees it: the test dials and cancels.
class DialScreen final : public Views::View, public Game::Puzzles::IEnterCodeView {
 public:
  // Raises the event whether or not the screen is visible, which lets the tests dial after it has
  // closed.
  void Dial(const std::string& code) { CodeEntered.Raise(code); }
  void Cancel() { CancelEnterCode.Raise(); }
};

struct EnterCodeTest : CodesSceneTest {
  DialScreen& dial = Add<DialScreen>();
  Game::Interaction::InteractableEnterCode* lock = nullptr;

  EnterCodeTest() {
    journal.clear();
    dial.SetCanvasGroup(&dial.gameObject().AddComponent<Engine::CanvasGroup>());  // fades take their time
    input.overlays.push_back(&dial);
    passwords.RegisterPassword("gate", "0472");
    LoadSceneJson(R"({"objects": [{"name": "Gate", "components": [
      {"type": "InteractableEnterCode", "passwordID": "gate", "disableOnInteract": true},
      {"type": "JournalResponse", "label": "gate opens"}]}]})");
    Step();
    lock = &On<Game::Interaction::InteractableEnterCode>("Gate");
  }
  // Starts a use and lets the screen fade in.
  Engine::Task<bool> Use() {
    // The call returns with the task still pending, as the use lasts until a code is accepted or
    // the entry is abandoned.
    Engine::Task<bool> use = lock->Interact({});
    StepSeconds(0.3);
    return use;
  }
};

TEST_F(EnterCodeTest, wrong_codes_leave_the_screen_open_and_the_right_one_hides_it_then_runs_the_responses_once) {
  Engine::Task<bool> use = Use();
  EXPECT_TRUE(dial.Visible());
  // The first code differs in its last digit; the second has the right digits in another order.
  dial.Dial("0471");
  dial.Dial("4720");
  StepSeconds(0.3);
  EXPECT_TRUE(dial.Visible());
  EXPECT_FALSE(use.IsCompleted());
  EXPECT_TRUE(journal.empty());
  dial.Dial("0472");
  // No step since the dial: the task ends inside the event, before the fade has begun to run.
  ASSERT_TRUE(use.IsCompleted());
  EXPECT_TRUE(use.Result());
  EXPECT_TRUE(journal.empty()) << "the responses wait for the screen to hide";
  StepSeconds(0.3);
  EXPECT_FALSE(dial.Visible());
  // A single run of the one response writes two entries, its label and then the label with "done".
  EXPECT_EQ(journal, (std::vector<std::string>{"gate opens", "gate opens done"}));
  EXPECT_FALSE(lock->Enabled()) << "disableOnInteract";
  dial.Dial("0472");  // the lock no longer listens
  StepSeconds(0.3);
  // A second run would have made it four entries.
  EXPECT_EQ(journal.size(), 2u);
}

struct EndOfEntry {
  const char* how;
};
// Runs the same test body once for each way an entry can end without the code.
class AbandonedEntryTest : public EnterCodeTest, public testing::WithParamInterface<EndOfEntry> {};

TEST_P(AbandonedEntryTest, a_cancel_or_a_death_by_an_enemy_hides_the_screen_with_no_effect_and_the_lock_can_be_used_again) {
  const std::string how = GetParam().how;
  Engine::Task<bool> use = Use();
  // Every value other than "cancel" takes the kill branch.
  if (how == "cancel") dial.Cancel();
  else player.OnKilledByEnemy.Raise();
  ASSERT_TRUE(use.IsCompleted());
  StepSeconds(0.3);
  EXPECT_FALSE(dial.Visible());
  // The right code is used here, since a wrong one would leave the journal empty even if the lock
  // were still listening.
  dial.Dial("0472");  // nobody listens any more
  StepSeconds(0.3);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(lock->Enabled());
  Engine::Task<bool> again = Use();
  EXPECT_TRUE(dial.Visible());
  dial.Dial("0472");
  StepSeconds(0.3);
  // Exactly one run: the abandoned use left nothing behind that answers the second dial as well.
  EXPECT_EQ(journal, (std::vector<std::string>{"gate opens", "gate opens done"}));
}

INSTANTIATE_TEST_SUITE_P(Ends, AbandonedEntryTest, testing::Values(EndOfEntry{"cancel"}, EndOfEntry{"killed"}));

TEST_F(EnterCodeTest, the_code_that_opens_is_the_one_drawn_for_the_current_game) {
  // Replaces the 0472 that the fixture registered under the same id, before the lock is used.
  passwords.RegisterPassword("gate", "9999");
  // The task's result is not needed; the journal shows whether the lock opened.
  Use().Forget();
  dial.Dial("0472");
  StepSeconds(0.3);
  EXPECT_TRUE(journal.empty());
  dial.Dial("9999");
  StepSeconds(0.3);
  EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace Orvalis::Testing
