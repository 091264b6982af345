// The multiple interactable: which candidates a request triggers, and which follow-up answers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "interaction/Interactable.h"
#include "interaction/kinds/InteractableMultiple.h"

namespace Orvalis::Testing {

// One list for the whole test program, written by the JournalResponse components: the label when a
// response starts and the label with " done" when it ends.
extern std::vector<std::string> journal;

namespace {

using Game::Interaction::InteractableMultiple;

struct DispatcherTest : InteractionSceneTest {
  // Entries left by an earlier test would otherwise break the exact comparisons.
  DispatcherTest() { journal.clear(); }
  // The name serves as object name, id and journal label, so a ref in the scene and an entry in
  // the journal read alike. The fields text must start with a comma, as it follows the type. The
  // result ends with a comma, so another object has to come after it.
  static std::string Candidate(const std::string& name, const std::string& fields = "", bool active = true) {
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "Interactable")" + fields + R"(}, {"type": "JournalResponse", "label": ")" +
           name + R"("}]},)";
  }
  // Four candidates wait for "Power": Lamp also sets needAchieved to false, Locked has its own
  // condition on "Key", and Hidden is inactive. After and Otherwise are not candidates and run
  // only if the fields argument, which starts with a comma, names them as follow-ups.
  InteractableMultiple& Console(const std::string& fields) {
    LoadSceneJson(R"({"objects": [
      {"name": "Key", "id": "key", "components": [{"type": "ConditionToInteract", "mandatoryPreviousEventName": "Key"}]},)" +
                  Candidate("Lamp") + Candidate("Radio") + Candidate("Locked", R"(, "conditionsToInteractObjects": [{"ref": "key"}])") +
                  Candidate("Hidden", "", false) + Candidate("After") + Candidate("Otherwise") +
                  R"({"name": "Console", "components": [{"type": "InteractableMultiple", "interactableConditions": [
          {"interactable": {"ref": "Lamp"}, "mandatoryEventToInteract": "Power", "needAchieved": false},
          {"interactable": {"ref": "Radio"}, "mandatoryEventToInteract": "Power"},
          {"interactable": {"ref": "Locked"}, "mandatoryEventToInteract": "Power"},
          {"interactable": {"ref": "Hidden"}, "mandatoryEventToInteract": "Power"}])" +
                  fields + R"(}]}]})");
    Step();
    auto& console = On<InteractableMultiple>("Console");
    // Writing to the same journal shows where the begin event falls among the responses: after the
    // candidates and before the follow-up.
    subscriptions.push_back(console.OnInteractionBegin.Add([] { journal.push_back("begin"); }));
    return console;
  }
  void Achieve(const std::string& name) { events.GetCheckableEvent(name)->Achieve(); }
  std::vector<Engine::Subscription> subscriptions;
};

TEST_F(DispatcherTest, ready_candidates_start_in_order_then_the_due_after_follow_up_answers) {
  // Neither follow-up names an event, so both would be due; Otherwise must stay silent because
  // candidates were triggered.
  auto& console = Console(R"(, "interactableEventAfterInteraction": {"interactable": {"ref": "After"}},
      "interactableEventIfNotInteraction": {"interactable": {"ref": "Otherwise"}})");
  Achieve("Power");
  Engine::Task<bool> answer = console.Interact({});
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
  // The candidates' own needAchieved is not read; a locked or inactive candidate is skipped.
  EXPECT_EQ(journal, (std::vector<std::string>{"Lamp", "Lamp done", "Radio", "Radio done", "begin", "After",
                                               "After done"}));
}

TEST_F(DispatcherTest, triggered_candidates_without_a_due_follow_up_apply_the_disable_options_and_answer_false) {
  // The follow-up waits for "Never" and is not due. The answer is then false even though Lamp and
  // Radio did run.
  auto& console = Console(R"(, "disableOnInteract": true,
      "interactableEventAfterInteraction": {"interactable": {"ref": "After"}, "mandatoryEventToInteract": "Never"})");
  Achieve("Power");
  EXPECT_FALSE(console.Interact({}).Result());
  EXPECT_FALSE(console.Enabled());
  // A disabled dispatcher still dispatches when asked.
  journal.clear();
  console.Interact({}).Forget();
  EXPECT_EQ(journal, (std::vector<std::string>{"Lamp", "Lamp done", "Radio", "Radio done", "begin"}));
}

// The fields text is added inside the follow-up's JSON object; the other two members are the
// expected answer and journal.
struct FollowUpCase {
  const char* fields;
  bool answer;
  std::vector<std::string> journal;
};
class NoCandidateTest : public DispatcherTest, public testing::WithParamInterface<FollowUpCase> {};

TEST_P(NoCandidateTest, with_no_candidate_ready_the_if_not_follow_up_runs_only_when_due) {
  const FollowUpCase c = GetParam();
  // The follow-up object is left open so that the case can add fields before the closing brace.
  // "Power" is not achieved, so no candidate is ready, and no "begin" is expected either.
  auto& console = Console(std::string(R"(, "interactableEventIfNotInteraction": {"interactable": {"ref": "Otherwise"})") +
                          c.fields + "}");
  EXPECT_EQ(console.Interact({}).Result(), c.answer);
  EXPECT_EQ(journal, c.journal);
}
// With no event named, the follow-up is due by default, but not with needAchieved false. With
// "Power" named and needAchieved false it is due because "Power" is unachieved. Unlike for the
// candidates, needAchieved counts here.
INSTANTIATE_TEST_SUITE_P(
    FollowUps, NoCandidateTest,
    testing::Values(FollowUpCase{"", true, {"Otherwise", "Otherwise done"}},
                    FollowUpCase{R"(, "needAchieved": false)", false, {}},
                    FollowUpCase{R"(, "mandatoryEventToInteract": "Power", "needAchieved": false)", true,
                                 {"Otherwise", "Otherwise done"}}));

TEST_F(DispatcherTest, solve_it_starts_every_candidate_unchecked_and_conditions_are_read_from_all) {
  auto& console = Console("");
  EXPECT_FALSE(console.MetConditions());  // the locked candidate
  // "Power" was not achieved, yet Lamp and Radio start: this path skips the dispatcher's own event
  // check.
  Engine::Task<bool> answer = console.InteractWithoutCondition({});
  EXPECT_TRUE(answer.Result());
  // Each candidate still applies its own conditions; the inactive one is asked too.
  EXPECT_EQ(journal, (std::vector<std::string>{"Lamp", "Lamp done", "Radio", "Radio done", "Hidden", "Hidden done"}));
  // "Key" alone is enough while "Power" is still missing, so MetConditions reads the candidates'
  // own conditions and not their mandatory events.
  Achieve("Key");
  EXPECT_TRUE(console.MetConditions());
}

}  // namespace
}  // namespace Orvalis::Testing
