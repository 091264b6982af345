// The response bases as the interaction cores call them, shown through one response of each.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/checkable_events/ICheckableEvent.h"
#include "core/services/IGameMessageView.h"
#include "interaction/Interactable.h"
#include "interaction/InteractionSceneTest.h"
#include "interaction/Selectable.h"
#include "interaction/conditions/ConditionToInteract.h"
#include "interaction/items/Grabbable.h"
#include "platform/physics/Collision.h"
#include "platform/reflection/Reflection.h"
#include "responses/IOnCollision.h"
#include "responses/begin/OnInteractionBegin.h"

namespace Orvalis::Testing {

// Shared by all tests, because the scene loader creates the BeginJournal objects and they have no
// link to the fixture.
std::vector<std::string> begun;

// Writes a different word when the base's interactable is null, so comparing with "begin" also
// proves that the base had filled it in before the call.
class BeginJournal final : public Game::Interaction::OnInteractionBegin {
 public:
  static void Reflect(Engine::TypeBuilder<BeginJournal>&) {}
  void DoOnInteractionBegin() override { begun.push_back(interactable ? "begin" : "no interactable"); }
};
BRASK_REGISTER_COMPONENT(BeginJournal);

// All three overloads end in Record, so a text is caught whichever one a response calls; durations
// and colours are dropped. The returned task is already complete, so a caller awaiting the message
// is not held up.
class MessageLog final : public Views::View, public Views::IGameMessageView {
 public:
  static void Reflect(Engine::TypeBuilder<MessageLog>&) {}
  std::vector<std::string> shown;
  void SetMessage(std::string) override {}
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
    return Engine::Task<>::CompletedTask();
  }
};

namespace {

using Game::Interaction::Interactable;

// The test framework builds a new fixture for each test, but begun outlives it, so the constructor
// has to empty it.
struct ResponseBasesTest : InteractionSceneTest {
  ResponseBasesTest() { begun.clear(); }
  bool Achieved(const std::string& name) { return events.GetCheckableEvent(name)->Achieved(); }
};

// The lamp starts inactive: the first use turns it on, the second off. The third is made with the
// interactable disabled, so the journal and the message line both stay at two entries.
TEST_F(ResponseBasesTest, an_interaction_toggles_an_object_and_begin_responses_run_for_every_accepted_request) {
  MessageLog& line = Add<MessageLog>();
  // The view joins the canvas before the scene loads, so it is there from the first moment a
  // response can look it up.
  canvasRoot.views.push_back(&line);
  localization.texts = {{"switch_used", "Click"}};
  LoadSceneJson(R"({"objects": [{"name": "Lamp", "id": "lamp", "active": false},
      {"name": "Switch", "components": [{"type": "Interactable"}, {"type": "BeginJournal"},
         {"type": "ShowTextOnInteractionBegin", "text": "switch_used", "duration": 2},
         {"type": "ActiveObjectOnInteract", "objectToActive": {"ref": "lamp"}}]}]})");
  Step();
  auto& lamp = Find("Lamp");
  auto& button = On<Interactable>("Switch");
  // No Step separates the uses, so the lamp must have changed before Interact hands control back.
  button.Interact({}).Forget();
  EXPECT_TRUE(lamp.ActiveSelf());
  button.Interact({}).Forget();
  EXPECT_FALSE(lamp.ActiveSelf());
  button.SetEnabled(false);
  button.Interact({}).Forget();
  EXPECT_EQ(begun, (std::vector<std::string>{"begin", "begin"}));
  EXPECT_EQ(line.shown, (std::vector<std::string>{"Click", "Click"}));
}

// Five looks make ten Select calls and must give one achieve. Failing the event clears its
// achieved state, so the next Select achieves it again and the count becomes 2.
TEST_F(ResponseBasesTest, a_select_response_achieves_its_event_once_per_look_unless_already_achieved) {
  LoadSceneJson(R"({"objects": [{"name": "Poster", "components": [{"type": "BoxCollider"},
      {"type": "Selectable"}, {"type": "AchieveCheckableEventOnSelect", "eventToAchieveOnSelectName": "Seen"}]}]})");
  Step();
  auto& poster = On<Game::Interaction::Selectable>("Poster");
  int achieved = 0;
  auto event = events.GetCheckableEvent("Seen");
  auto counting = event->OnAchieve.Add([&] { ++achieved; });
  for (int look = 0; look < 5; ++look) {
    poster.Select();
    poster.Select();
    poster.Unselect();
  }
  EXPECT_EQ(achieved, 1);
  event->Fail();
  poster.Select();
  EXPECT_EQ(achieved, 2);
}

// With activeOnGrab false the response works in reverse: Glow, active from the start, goes off on
// the grab and comes back on the drop.
TEST_F(ResponseBasesTest, grab_and_drop_responses_follow_the_carried_item) {
  LoadSceneJson(R"({"objects": [{"name": "Hand"}, {"name": "Glow", "id": "glow"},
      {"name": "Torch", "id": "torch", "components": [{"type": "BoxCollider"}, {"type": "Selectable"},
         {"type": "Grabbable", "itemTransform": {"ref": "torch"}},
         {"type": "ActiveObjectOnGrabDrop", "objectToActive": {"ref": "glow"}, "activeOnGrab": false},
         {"type": "FailCheckableEventOnGrab", "failEventName": "TorchOnWall"},
         {"type": "AchieveCheckableEventOnDrop", "eventToFailOnDropName": "TorchDropped"}]}]})");
  Step();
  // Achieved beforehand so that the later false is the work of the grab response; an event that
  // had never been achieved would read false without it.
  events.GetCheckableEvent("TorchOnWall")->Achieve();
  auto& torch = On<Game::Interaction::Grabbable>("Torch");
  torch.SetOffsetOnGrab(&Find("Hand").transform());
  torch.ItemToHand(&Find("Hand").transform(), true, {}).Forget();
  EXPECT_FALSE(Find("Glow").ActiveSelf());
  EXPECT_FALSE(Achieved("TorchOnWall"));
  torch.Drop(&Find("Hand").transform(), {0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Find("Glow").ActiveSelf());
  EXPECT_TRUE(Achieved("TorchDropped"));
}

// IsMet is more than a query: each call that finds the condition met runs the response. The call
// before the key is achieved shows nothing, and the two after it show one message each.
TEST_F(ResponseBasesTest, a_condition_met_response_shows_its_message_each_time_the_condition_is_found_met) {
  MessageLog& line = Add<MessageLog>();
  canvasRoot.views.push_back(&line);
  localization.texts = {{"door_unlocked", "The door is unlocked"}};
  LoadSceneJson(R"({"objects": [{"name": "Lock", "components": [
      {"type": "ConditionToInteract", "mandatoryPreviousEventName": "Key"},
      {"type": "ShowMessageOnConditionMet", "message": "door_unlocked"}]}]})");
  Step();
  auto& lock = On<Game::Interaction::ConditionToInteract>("Lock");
  EXPECT_FALSE(lock.IsMet());
  events.GetCheckableEvent("Key")->Achieve();
  EXPECT_TRUE(lock.IsMet());
  EXPECT_TRUE(lock.IsMet());
  EXPECT_EQ(line.shown, (std::vector<std::string>{"The door is unlocked", "The door is unlocked"}));
}

// Both responses sit on one object and differ in achieveEventJustOnce. Each gets two collisions,
// so Broken, on the default, counts 1 and Hit counts 2.
TEST_F(ResponseBasesTest, a_collision_response_achieves_its_event_once_unless_told_otherwise) {
  LoadSceneJson(R"({"objects": [{"name": "Vase", "components": [
      {"type": "AchieveCheckableEventOnCollision", "eventToAchieveOnCollisionName": "Broken"},
      {"type": "AchieveCheckableEventOnCollision", "eventToAchieveOnCollisionName": "Hit", "achieveEventJustOnce": false}]}]})");
  Step();
  int broken = 0, hit = 0;
  auto b = events.GetCheckableEvent("Broken")->OnAchieve.Add([&] { ++broken; });
  auto h = events.GetCheckableEvent("Hit")->OnAchieve.Add([&] { ++hit; });
  Engine::Collision contact;
  // Looking up by the interface returns both components, though they are of the same type, and
  // calls them without needing a physics contact.
  for (auto* response : Find("Vase").GetComponents<Game::Interaction::IOnCollision>()) {
    response->DoOnCollision(contact);
    response->DoOnCollision(contact);
  }
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(hit, 2);
}

}  // namespace
}  // namespace Orvalis::Testing
