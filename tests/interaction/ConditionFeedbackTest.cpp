/*
 * Puts an Interactable lever behind a condition object built from JSON, then checks whether the
 * lever refuses and what the refusal sets off: a message, an achieved event, another
 * interactable's refusal or a timed light. Message texts start as keys in the scene, pass through
 * the localization table and end in a recording view. Between two requests a test achieves or
 * fails an event, so that the next request meets a different state. The last part checks a
 * condition on an enemy that lacks the components it needs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "ai/damage/IKillable.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "core/services/IGameMessageView.h"
#include "core/utils/TimeAdapter.h"
#include "interaction/Interactable.h"
#include "interaction/conditions/ConditionToInteract.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"

namespace Orvalis::Testing {

// The one-line message view: it records each text.
class MessageLine final : public Views::View, public Views::IGameMessageView {
 public:
  // Empty because the view has no field to fill from JSON; the fixture adds it in code.
  static void Reflect(Engine::TypeBuilder<MessageLine>&) {}
  std::vector<std::string> shown;
  // Text set this way leaves no entry in shown, so the tests see only what goes through
  // ShowMessage.
  void SetMessage(std::string) override {}
  // The three overloads drop durations, tokens and colours and end in Record, so a test need not
  // know which one an effect calls.
  Engine::Task<> ShowMessage(std::string text, float, int, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }
  Engine::Task<> ShowMessage(std::string text, float, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }
  Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }
  Engine::Task<> Record(std::string text) {
    shown.push_back(std::move(text));
    // The task is already complete, so a caller that awaits the message goes on at once and the
    // refusal can finish inside the Interact call, as Refused expects.
    return Engine::Task<>::CompletedTask();
  }
};

namespace {

using Game::Interaction::Interactable;

struct ConditionFeedbackTest : InteractionSceneTest {
  // Initialized before the constructor body runs, which is why its address can be handed to the
  // canvas there.
  MessageLine& messages = Add<MessageLine>();
  ConditionFeedbackTest() {
    canvasRoot.views.push_back(&messages);
    // Scenes carry the keys and the tests compare the texts, so a message that skipped the lookup
    // would show up as "locked" instead of "It is locked".
    localization.texts = {{"locked", "It is locked"}, {"dark", "Too dark"}, {"lit", "Now lit"}};
  }
  // A lever behind one condition object whose components are given.
  Interactable& Behind(const std::string& condition, const std::string& name = "Lever") {
    // The condition argument is one or more component objects joined by commas, without brackets.
    // The condition object takes the lever's name as a suffix ("Lever" gives "ConditionLever"), so
    // a test can call this twice with different names and still find each object. The id "c" is
    // the same in both loads, and each lever is expected to follow the condition from its own
    // load.
    LoadSceneJson(R"({"objects": [{"name": "Condition)" + name + R"(", "id": "c", "components": [)" + condition +
                  R"(]}, {"name": ")" + name +
                  R"(", "components": [{"type": "Interactable", "conditionsToInteractObjects": [{"ref": "c"}]}]}]})");
    Step();
    return On<Interactable>(name);
  }
  // True only for a request that has finished with the answer false. Result is read after
  // IsCompleted, never on an open task. The check inside is an EXPECT because a gtest ASSERT
  // cannot be used in a function that returns a value.
  bool Refused(Interactable& lever) {
    Engine::Task<bool> request = lever.Interact({});
    EXPECT_TRUE(request.IsCompleted());
    return request.IsCompleted() && !request.Result();
  }
};

TEST_F(ConditionFeedbackTest, a_multiple_event_condition_with_no_names_is_met) {
  Interactable& lever = Behind(R"({"type": "ConditionToInteractMultiple"})");
  EXPECT_TRUE(lever.MetConditions());
  Interactable& other = Behind(R"({"type": "ConditionToInteractMultiple", "mandatoryPreviousEventNames": ["A", "B"]})", "Other");
  events.GetCheckableEvent("A")->Achieve();
  // One of the two named events is not enough; the condition turns true only after "B" as well.
  EXPECT_FALSE(other.MetConditions());
  events.GetCheckableEvent("B")->Achieve();
  EXPECT_TRUE(other.MetConditions());
}

TEST_F(ConditionFeedbackTest, a_text_feedback_condition_shows_its_text_and_ignores_the_effects_beside_it) {
  // "Key" is never achieved here, so the lever refuses. The condition shows its own text, and the
  // effect on the same object must stay unplayed: "Told" remains unachieved. Beside a plain
  // ConditionToInteract the same effect does play, as the next test shows.
  Interactable& lever = Behind(R"({"type": "ConditionToInteractTextFeedback", "mandatoryPreviousEventName": "Key",
      "responseText": "locked"}, {"type": "ConditionToInteractAchieveEventEffect", "achieveEventName": "Told"})");
  EXPECT_TRUE(Refused(lever));
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"It is locked"}));
  EXPECT_FALSE(events.GetCheckableEvent("Told")->Achieved());
}

TEST_F(ConditionFeedbackTest, a_once_only_text_effect_shows_at_the_first_refusal_only) {
  Interactable& lever = Behind(R"({"type": "ConditionToInteract", "mandatoryPreviousEventName": "Key"},
      {"type": "ConditionToInteractTextEffect", "responseText": "locked", "doOnce": true},
      {"type": "ConditionToInteractAchieveEventEffect", "achieveEventName": "Told"})");
  EXPECT_TRUE(Refused(lever));
  // Takes back what the first refusal achieved. Without this, the last check would pass even if
  // the second refusal played no effect.
  events.GetCheckableEvent("Told")->Fail();
  EXPECT_TRUE(Refused(lever));
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"It is locked"}));
  EXPECT_TRUE(events.GetCheckableEvent("Told")->Achieved());  // the other effects still play
}

TEST_F(ConditionFeedbackTest, the_event_text_effect_picks_the_first_entry_whose_events_are_achieved) {
  // Order decides. At the first refusal "Power" is missing, so the first entry is passed over and
  // the entry with an empty event list matches: "Too dark". Once "Power" is achieved both entries
  // match and the earlier one wins: "Now lit". An entry without events therefore has to come last.
  Interactable& lever = Behind(R"({"type": "ConditionToInteract", "mandatoryPreviousEventName": "Key"},
      {"type": "ConditionToInteractByCheckableEventTextEffect", "conditionsToText": [
         {"achievedCheckableEvents": ["Power"], "message": "lit"}, {"achievedCheckableEvents": [], "message": "dark"}]})");
  EXPECT_TRUE(Refused(lever));
  events.GetCheckableEvent("Power")->Achieve();
  EXPECT_TRUE(Refused(lever));
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Too dark", "Now lit"}));

  // A second lever in the same scene, refused by the same unachieved "Key". Its only entry waits
  // for "Never", so the first refusal finds no text.
  Interactable& once = Behind(R"({"type": "ConditionToInteract", "mandatoryPreviousEventName": "Key"},
      {"type": "ConditionToInteractByCheckableEventTextEffect", "doOnce": true, "conditionsToText": [
         {"achievedCheckableEvents": ["Never"], "message": "lit"}]})",
                             "Once");
  EXPECT_TRUE(Refused(once));
  events.GetCheckableEvent("Never")->Achieve();
  EXPECT_TRUE(Refused(once));  // done at its first run, although it found nothing to show
  // Still the two messages from the first lever; this one added none.
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(ConditionFeedbackTest, an_interaction_feedback_plays_the_other_interactables_own_refusal) {
  // The lever is refused for want of "Key", and its feedback then asks the alarm. The alarm is
  // refused for want of "Power" and plays its own effect, which achieves "AlarmTold". That event
  // appears only on the alarm's condition, so it shows that the refusal was passed on.
  LoadSceneJson(R"({"objects": [
      {"name": "Alarm", "id": "alarm", "components": [{"type": "Interactable", "conditionsToInteractObjects": [{"ref": "ac"}]}]},
      {"name": "AlarmCondition", "id": "ac", "components": [
         {"type": "ConditionToInteract", "mandatoryPreviousEventName": "Power"},
         {"type": "ConditionToInteractAchieveEventEffect", "achieveEventName": "AlarmTold"}]},
      {"name": "Condition", "id": "c", "components": [
         {"type": "ConditionToInteractInteractionFeedback", "mandatoryPreviousEventName": "Key", "interactable": {"ref": "alarm"}}]},
      {"name": "Lever", "components": [{"type": "Interactable", "conditionsToInteractObjects": [{"ref": "c"}]}]}]})");
  Step();
  EXPECT_TRUE(Refused(On<Interactable>("Lever")));
  EXPECT_TRUE(events.GetCheckableEvent("AlarmTold")->Achieved());
}

TEST_F(ConditionFeedbackTest, the_light_effect_gives_the_normal_material_back_200_ms_of_game_time_later) {
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  // Bound before the scene is loaded, so the clock is in place when the components are created.
  services.Bind<Utils::ITimeAdapter>().FromInstance(clock);
  // The renderer sits on the condition object itself, and lightObject points back to that object
  // through its id "c".
  Interactable& lever = Behind(R"({"type": "ConditionToInteract", "mandatoryPreviousEventName": "Key"},
      {"type": "MeshRenderer"}, {"type": "ConditionToInteractLightEffect", "lightObject": {"ref": "c"}})");
  auto& renderer = On<Engine::MeshRenderer>("ConditionLever");
  // Read before the request, as the material the renderer must hold again at the end.
  auto normal = renderer.SharedMaterial();
  // Refused cannot be used here: the request stays open while the light effect waits.
  Engine::Task<bool> request = lever.Interact({});
  EXPECT_FALSE(request.IsCompleted());
  // With the scale at 0, a full second of steps, five times the 200 ms wait, must not end it. Back
  // at scale 1, 0.25 s is enough to pass 0.2 s.
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(1.0);
  EXPECT_FALSE(request.IsCompleted());  // paused: the light stays on
  Engine::Time::SetTimeScale(1.0f);
  StepSeconds(0.25);
  ASSERT_TRUE(request.IsCompleted());
  EXPECT_FALSE(request.Result());
  EXPECT_EQ(renderer.SharedMaterial(), normal);
}

}  // namespace
}  // namespace Orvalis::Testing

namespace Orvalis::Testing {

// An enemy that can be killed but has no follow behaviour.
class KillableOnly final : public Engine::Component, public Game::IA::IKillable {
 public:
  static void Reflect(Engine::TypeBuilder<KillableOnly>&) {}
  bool IsAlive() const override { return true; }
  void SetIsAlive(bool) override {}
  void Init(Engine::CancellationToken) override {}
  bool CanBeKilled() const override { return true; }
  void SetCanBeKilled(bool) override {}
  Engine::Task<> Die(bool, float) override { return Engine::Task<>::CompletedTask(); }
  void Die(bool) override {}
};
// Registration lets the scene JSON create this component by its type name, which the parameter
// below relies on.
BRASK_REGISTER_COMPONENT(KillableOnly);

namespace {

class EnemyFollowingConditionTest : public InteractionSceneTest, public testing::WithParamInterface<const char*> {};

// Met is the answer when the enemy cannot be judged, so a badly set up enemy does not block the
// interaction; the log entry is the only sign of it.
TEST_P(EnemyFollowingConditionTest, an_enemy_without_its_follow_behaviour_or_killable_is_reported_and_counts_as_met) {
  // The parameter is pasted between the brackets of the enemy's component list, so it must be
  // valid there as it stands.
  LoadSceneJson(std::string(R"({"objects": [{"name": "Enemy", "id": "e", "components": [)") + GetParam() +
                R"(]}, {"name": "C", "components": [{"type": "ConditionToInteractEnemyIsNotFollowing", "enemy": {"ref": "e"}}]}]})");
  EXPECT_TRUE(On<Game::Interaction::ConditionToInteractEnemyIsNotFollowing>("C").IsMet());
  EXPECT_TRUE(log.Contains("Enemy without following or killable in condition"));
}
INSTANTIATE_TEST_SUITE_P(Enemies, EnemyFollowingConditionTest, testing::Values("", R"({"type": "KillableOnly"})"));

}  // namespace
}  // namespace Orvalis::Testing
