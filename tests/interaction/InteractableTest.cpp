/*
 * Drives an interactable through Interact and InteractWithoutCondition and compares the order of
 * what follows with an expected list. Scenes are built from JSON, and the components in them and
 * the event handlers added by the fixture write to one global journal, so events and responses
 * land in a single sequence. A response can be held on a global gate, which lets a test look at
 * the object while it is busy. Both globals outlive a test, so the fixture constructor resets them
 * before each one.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "interaction/Interactable.h"
#include "interaction/Selectable.h"
#include "interaction/conditions/ConditionToInteract.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Component.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflection/Reflection.h"
#include "responses/IOnInteract.h"
#include "responses/IOnSelect.h"

namespace Orvalis::Testing {

// Global because the components that write here are created by the scene loader, which gives a
// test no chance to pass them a reference.
std::vector<std::string> journal;
Engine::TaskCompletionSource<> gate;

// Writes its label when started; with `wait` it holds the step until the test opens `gate`;
// with `fail` it fails.
class JournalResponse final : public Engine::Component, public Game::Interaction::IOnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<JournalResponse>& t) {
    // These names are the keys the scene JSON uses, so renaming one here means changing the scenes
    // below as well.
    t.Field("label", &JournalResponse::label).Field("wait", &JournalResponse::wait).Field("fail", &JournalResponse::fail);
  }
  // The label is written before any wait, so an entry without its "done" partner marks a response
  // that started and has not finished. The exception ends up in the returned task, where tests
  // meet it through Result().
  Engine::Task<> DoOnInteract(Engine::CancellationToken) override {
    journal.push_back(label);
    if (wait) co_await gate.Task();
    if (fail) throw std::runtime_error("response failed");
    journal.push_back(label + " done");
  }
  std::string label;
  bool wait = false;
  bool fail = false;
};

// Both answers are already completed tasks, so selection never holds up the caller and the journal
// order shows exactly when each call was made.
class JournalSelect final : public Engine::Component, public Game::Interaction::IOnSelect {
 public:
  static void Reflect(Engine::TypeBuilder<JournalSelect>&) {}
  Engine::Task<> DoOnSelect(Engine::CancellationToken) override {
    journal.push_back("select");
    return Engine::Task<>::CompletedTask();
  }
  Engine::Task<> DoOnUnselect(Engine::CancellationToken) override {
    journal.push_back("unselect");
    return Engine::Task<>::CompletedTask();
  }
};

// The scene JSON names these classes in its "type" entries, which is why they are registered.
BRASK_REGISTER_COMPONENT(JournalResponse);
BRASK_REGISTER_COMPONENT(JournalSelect);

namespace {

using Game::Interaction::Interactable;

struct InteractableTest : InteractionSceneTest {
  InteractableTest() {
    journal.clear();
    // A completed source stays completed, so without a fresh one a response with wait set would
    // run straight through after an earlier test had opened the gate.
    gate = {};
  }
  // The arguments are pasted into the JSON as text, so the commas belong to the caller: conditions
  // holds whole objects and ends with one, responses starts with one, and interactable has neither
  // at its ends.
  Interactable& Lever(const std::string& interactable, const std::string& responses = "",
                      const std::string& conditions = "") {
    LoadSceneJson(R"({"objects": [)" + conditions + R"({"name": "Lever", "components": [
        {"type": "BoxCollider"}, )" + interactable + responses + R"(]}]})");
    Step();
    auto& lever = On<Interactable>("Lever");
    // The handles are stored in the fixture so that they last for the whole test and not just for
    // this call.
    subscriptions.push_back(lever.OnInteractionBegin.Add([] { journal.push_back("begin"); }));
    subscriptions.push_back(lever.OnInteract.Add([] { journal.push_back("interact"); }));
    return lever;
  }
  // For requests that must be finished without another step. A failed request would throw from
  // Result() here, so the failure test reads its result itself.
  bool Answer(Engine::Task<bool> task) {
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  std::vector<Engine::Subscription> subscriptions;
};

TEST_F(InteractableTest, an_enabled_interactable_without_conditions_raises_its_events_and_runs_its_responses_in_order) {
  auto& lever = Lever(R"({"type": "Interactable"})",
                      R"(, {"type": "JournalResponse", "label": "a"}, {"type": "JournalResponse", "label": "b"})");
  EXPECT_TRUE(Answer(lever.Interact({})));
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "interact", "a", "a done", "b", "b done"}));
  EXPECT_TRUE(lever.MetConditions());
}

// InteractWithoutCondition skips the enabled check and also the begin event: the journal starts at
// "interact".
TEST_F(InteractableTest, a_disabled_interactable_refuses_but_still_runs_without_conditions) {
  auto& lever = Lever(R"({"type": "Interactable", "enabledItem": false})", R"(, {"type": "JournalResponse", "label": "a"})");
  EXPECT_FALSE(lever.Enabled());
  // The qualified call asks the component's own switch, which stays on; enabledItem only affects
  // what Interactable::Enabled() answers.
  EXPECT_TRUE(lever.Component::Enabled());
  EXPECT_FALSE(Answer(lever.Interact({})));
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(Answer(lever.InteractWithoutCondition({})));
  EXPECT_EQ(journal, (std::vector<std::string>{"interact", "a", "a done"}));
}

// The second request still raises the begin event, so the journal gains one more "begin" but no
// second "interact" or "a".
TEST_F(InteractableTest, a_busy_interactable_answers_true_to_a_second_request_and_starts_nothing) {
  auto& lever = Lever(R"({"type": "Interactable"})", R"(, {"type": "JournalResponse", "label": "a", "wait": true})");
  Engine::Task<bool> first = lever.Interact({});
  EXPECT_FALSE(first.IsCompleted());
  EXPECT_TRUE(lever.RespondingToInteraction());
  EXPECT_TRUE(Answer(lever.Interact({})));
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "interact", "a", "begin"}));
  // Opening the gate finishes the first request inside this call, since its answer is read with no
  // step in between.
  gate.TrySetResult();
  EXPECT_TRUE(Answer(first));
  EXPECT_FALSE(lever.RespondingToInteraction());
}

TEST_F(InteractableTest, a_failing_response_fails_the_request_and_leaves_the_object_usable) {
  auto& lever = Lever(R"({"type": "Interactable"})", R"(, {"type": "JournalResponse", "label": "a", "fail": true})");
  Engine::Task<bool> request = lever.Interact({});
  ASSERT_TRUE(request.IsCompleted());
  EXPECT_THROW(request.Result(), std::runtime_error);
  EXPECT_FALSE(lever.RespondingToInteraction());
  // Cleared so the second run is judged alone. A full "begin", "interact", "a" shows it really
  // ran, as a request to a busy object would leave only "begin".
  journal.clear();
  Engine::Task<bool> again = lever.Interact({});
  EXPECT_THROW(again.Result(), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "interact", "a"}));
}

// Conditions are asked in list order and the first refusal ends the search. With neither event
// achieved, C1 refuses and achieves Told1 while C2 is not heard; once Key is achieved, C2 is the
// first unmet one and achieves Told2. A refused request raises no begin event.
TEST_F(InteractableTest, only_the_first_unmet_condition_plays_its_feedback) {
  auto& lever = Lever(R"({"type": "Interactable", "conditionsToInteractObjects": [{"ref": "c1"}, {"ref": "c2"}]})", "",
                      R"({"name": "C1", "id": "c1", "components": [
                            {"type": "ConditionToInteract", "mandatoryPreviousEventName": "Key"},
                            {"type": "ConditionToInteractAchieveEventEffect", "achieveEventName": "Told1"}]},
                          {"name": "C2", "id": "c2", "components": [
                            {"type": "ConditionToInteract", "mandatoryPreviousEventName": "Power"},
                            {"type": "ConditionToInteractAchieveEventEffect", "achieveEventName": "Told2"}]},)");
  EXPECT_FALSE(Answer(lever.Interact({})));
  EXPECT_TRUE(events.GetCheckableEvent("Told1")->Achieved());
  EXPECT_FALSE(events.GetCheckableEvent("Told2")->Achieved());
  EXPECT_TRUE(journal.empty());
  events.GetCheckableEvent("Key")->Achieve();
  EXPECT_FALSE(Answer(lever.Interact({})));
  EXPECT_TRUE(events.GetCheckableEvent("Told2")->Achieved());
  events.GetCheckableEvent("Power")->Achieve();
  EXPECT_TRUE(lever.MetConditions());
  EXPECT_TRUE(Answer(lever.Interact({})));
}

// One row of the table: the two authored switches, then the answers expected from IsMet() at three
// moments.
struct Latch {
  bool checkIfNotMet;
  bool meetOnce;
  // Whether it is met before the event, once achieved, and after the event is failed again.
  bool before, achieved, failedAgain;
};
class ConditionLatchTest : public InteractableTest, public testing::WithParamInterface<Latch> {};

// What latches is the achieved event, not a met answer. With both switches on, the condition is
// met at first, stops being met when Key is achieved and stays unmet after Key fails, although it
// had answered true earlier.
TEST_P(ConditionLatchTest, an_event_condition_latches_and_inverts_as_asked) {
  const Latch c = GetParam();
  // Doubled braces are how fmt writes a literal brace; the two single pairs take the booleans,
  // which print as true and false and so are valid JSON.
  LoadSceneJson(fmt::format(R"({{"objects": [{{"name": "C", "components": [{{"type": "ConditionToInteract",
      "mandatoryPreviousEventName": "Key", "checkIfNotMet": {}, "meetOnce": {}}}]}}]}})",
                            c.checkIfNotMet, c.meetOnce));
  auto& condition = On<Game::Interaction::ConditionToInteract>("C");
  int met = 0;
  auto counting = condition.OnConditionMet.Add([&] { ++met; });
  auto key = events.GetCheckableEvent("Key");
  EXPECT_EQ(condition.IsMet(), c.before);
  key->Achieve();
  EXPECT_EQ(condition.IsMet(), c.achieved);
  // Holds for inverted rows too, where IsMet() has just turned false: the event follows the
  // achievement and not the answer.
  EXPECT_EQ(met, 1);
  key->Fail();
  EXPECT_EQ(condition.IsMet(), c.failedAgain);
}
INSTANTIATE_TEST_SUITE_P(Latches, ConditionLatchTest,
                         testing::Values(Latch{false, false, false, true, false}, Latch{false, true, false, true, true},
                                         Latch{true, false, true, false, true}, Latch{true, true, true, false, false}));

TEST_F(InteractableTest, disabling_on_interact_unselects_the_selected_object_in_the_same_step) {
  auto& lever = Lever(R"({"type": "Interactable", "disableOnInteract": true, "disableColliderOnInteract": true},
                         {"type": "Selectable", "itemName": "lever"}, {"type": "JournalSelect"})");
  auto& selectable = On<Game::Interaction::Selectable>("Lever");
  // Stops the test here if the list is empty, because element 0 is read further down.
  ASSERT_EQ(selectable.Collider().size(), 1u);
  // Five calls leave one "select" in the journal, so selecting an already selected object does not
  // run its responses again.
  for (int i = 0; i < 5; ++i) selectable.Select();
  EXPECT_TRUE(Answer(lever.Interact({})));
  EXPECT_FALSE(lever.Enabled());
  EXPECT_FALSE(selectable.Collider()[0]->Component::Enabled());
  EXPECT_FALSE(selectable.Selected());
  // The object is already unselected, so this call must not add a second "unselect". In the
  // journal the first one falls between "begin" and "interact", which places the disabling between
  // those two events.
  selectable.Unselect();
  EXPECT_EQ(journal, (std::vector<std::string>{"select", "begin", "unselect", "interact"}));
}

TEST_F(InteractableTest, a_selectable_without_colliders_says_so) {
  LoadSceneJson(R"({"objects": [{"name": "Ghost", "components": [{"type": "Selectable"}]}]})");
  // The text is compared as logged, so the expected words must stay identical to the message,
  // including the object's name.
  EXPECT_NE(log.Text().find("El selectable Ghost no tiene colliders"), std::string::npos);
  EXPECT_TRUE(On<Game::Interaction::Selectable>("Ghost").Collider().empty());
}

}  // namespace
}  // namespace Orvalis::Testing
