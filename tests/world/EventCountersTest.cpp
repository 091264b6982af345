// Codes and counters joined by checkable events: the item-count code of a container, the
// exclusive fill events, the achieved-count message, the interaction by event count and the
// event achieved after so many seconds of play.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "interaction/Interactable.h"
#include "interaction/codes/PasswordsProvider.h"
#include "interaction/items/IFillable.h"
#include "interaction/items/GrabbablesContainer.h"
#include "platform/core/Time.h"
#include "support/SceneTest.h"
#include "world/PuzzleDoubles.h"
#include "world/puzzles/counters/AchieveCheckableEventOnTimePlaying.h"
#include "world/puzzles/counters/InteractIfMultipleCheckableEventsAchievedOrFailed.h"
#include "world/puzzles/counters/ShowCountOnAchieveSeveralCheckableEvents.h"

namespace Orvalis::Testing {
namespace {

// Loads small JSON scenes of code and counter components, drives them through containers, pours,
// events or game time, and checks the events and messages that result. The bound events and
// passwords providers are the meeting point: a component and a test reach the same event by its
// name. Passwords are registered before the scene loads, and a test calls Step first where
// components must have started before events are achieved. Watch writes achieves and fails to one
// list in the order their handlers run, so the tests check order as well as number.
struct EventCountersTest : Engine::Testing::SceneTest {
  CheckableEvents::CheckableEventsProvider events;
  Game::Interaction::PasswordsProvider passwords;
  FakePlayer player;
  FakeCanvasRoot canvas;
  FakeLocalization localization;
  Utils::MainCancellationTokenProvider tokens;
  FakeGameRestarter restarter;
  FakeAudioProvider audio;
  Engine::Subscriptions subscriptions;
  std::vector<std::string> raised;

  EventCountersTest() {
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Game::Interaction::IPasswordsProvider>().FromInstance(passwords);
    services.Bind<Game::Player::IPlayer>().FromInstance(player);
    services.Bind<Views::ICanvasRoot>().FromInstance(canvas);
    services.Bind<Game::ILocalizationService>().FromInstance(localization);
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    services.Bind<Game::IGameRestarter>().FromInstance(restarter);
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(audio);
  }
  // Takes the objects as a comma-separated list without its brackets. It runs no frame, so a test
  // that needs started components calls Step itself.
  Engine::Scene& Load(const std::string& objects) { return LoadSceneJson(R"({"objects": [)" + objects + "]}"); }
  bool Achieved(const std::string& name) { return events.GetCheckableEvent(name)->Achieved(); }
  // Writes "+<name>" and "-<name>" for every achieve and fail of the named events.
  void Watch(std::vector<std::string> names) {
    for (const std::string& name : names) {
      auto event = events.GetCheckableEvent(name);
      // The name is captured by value because the handler outlives the loop and the vector passed
      // in. The subscription is kept in the fixture, so it lasts as long as the test.
      subscriptions += event->OnAchieve.Add([this, name] { raised.push_back("+" + name); });
      subscriptions += event->OnFail.Add([this, name] { raised.push_back("-" + name); });
    }
  }
};

TEST_F(EventCountersTest, the_item_count_code_follows_the_contents_of_its_container) {
  // The code has one count for each identifier, in the order of the list: two A, no B and one C
  // make 201.
  passwords.RegisterPassword("Shelf", "201");
  Engine::Scene& level = Load(R"(
    {"name": "Shelf", "id": "shelf", "components": [{"type": "GrabbablesContainer"}]},
    {"name": "Code", "components": [{"type": "AchieveOrFailCheckableEventOnFulfillGrabbables",
      "eventToAchieveOrFailName": "ShelfFull", "passwordID": "Shelf", "grabbableItemIdentifiers": ["A", "B", "C"],
      "container": {"ref": "shelf"}}]},
    {"name": "A", "components": [{"type": "HeldItem"}]}, {"name": "A", "components": [{"type": "HeldItem"}]},
    {"name": "B", "components": [{"type": "HeldItem"}]}, {"name": "C", "components": [{"type": "HeldItem"}]})");
  Watch({"ShelfFull"});
  const auto roots = level.GetRootGameObjects();
  auto& shelf = *roots[0]->GetComponent<Game::Interaction::GrabbablesContainer>();
  // The roots keep the order of the JSON: 0 is the shelf, 1 the code, 2 and 3 the two A items, 4
  // is B and 5 is C.
  auto item = [&](std::size_t i) { return roots[i]->GetComponent<HeldItem>(); };
  // One A gives 100 and the C then makes it 101. Neither is 201, so the answer stays no and
  // nothing is raised.
  shelf.Add(item(2));
  shelf.Add(item(5));
  EXPECT_TRUE(raised.empty()) << "no change of the answer raises nothing";
  // The second A turns 101 into 201, the first match.
  shelf.Add(item(3));
  EXPECT_EQ(raised, (std::vector<std::string>{"+ShelfFull"}));
  // B makes the result 211 and fails the event; taking B out returns to 201 and achieves it again.
  // The code thus follows the contents both ways, on adding and on removing.
  shelf.Add(item(4));
  shelf.Remove(item(4));
  EXPECT_EQ(raised, (std::vector<std::string>{"+ShelfFull", "-ShelfFull", "+ShelfFull"}));
  EXPECT_TRUE(log.Contains("Result = 211"));
}

TEST_F(EventCountersTest, a_count_of_ten_writes_two_digits_and_a_code_id_without_code_never_matches) {
  // A single identifier can fill more than one place of the code: ten A items are written as 10.
  passwords.RegisterPassword("Tens", "10");
  std::string objects = R"({"name": "Box", "id": "box", "components": [{"type": "GrabbablesContainer"}]},
    {"name": "Tens", "components": [{"type": "AchieveOrFailCheckableEventOnFulfillGrabbables",
      "eventToAchieveOrFailName": "Ten", "passwordID": "Tens", "grabbableItemIdentifiers": ["A"], "container": {"ref": "box"}}]},
    {"name": "None", "components": [{"type": "AchieveOrFailCheckableEventOnFulfillGrabbables",
      "eventToAchieveOrFailName": "Never", "passwordID": "Missing", "grabbableItemIdentifiers": ["A"], "container": {"ref": "box"}}]})";
  for (int i = 0; i < 10; ++i) objects += R"(, {"name": "A", "components": [{"type": "HeldItem"}]})";
  Engine::Scene& level = Load(objects);
  const auto roots = level.GetRootGameObjects();
  auto& box = *roots[0]->GetComponent<Game::Interaction::GrabbablesContainer>();
  // Roots 0 to 2 are the box and the two code objects, so 3 to 12 are the ten items. On the way
  // the count reads 1 to 9, which does not match.
  for (std::size_t i = 3; i < 13; ++i) box.Add(roots[i]->GetComponent<HeldItem>());
  EXPECT_TRUE(Achieved("Ten"));
  EXPECT_FALSE(Achieved("Never"));
  // The test achieves the event by hand, past the component. Taking one item out leaves nine, and
  // with no code under Missing the answer is no match as before, yet the event is failed. So the
  // answer is compared with the event's present state, not with the answer before it.
  events.GetCheckableEvent("Never")->Achieve();
  box.Remove(roots[3]->GetComponent<HeldItem>());
  EXPECT_FALSE(Achieved("Never")) << "an achieved event is failed at the next change";
}

TEST_F(EventCountersTest, the_fill_code_is_tested_on_each_pour_and_a_code_passed_keeps_its_event) {
  // The digits follow the order of fillEvents: two pours of Red and one of Blue make 21.
  passwords.RegisterPassword("Potion", "21");
  Engine::Scene& level = Load(R"({"name": "Cauldron", "components": [
      {"type": "Fillable", "fillEvents": [{"item": "Red", "fillEventName": "Red"}, {"item": "Blue", "fillEventName": "Blue"}]},
      {"type": "AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount", "eventToAchieveOrFailName": "Brewed",
       "passwordID": "Potion"}]},
    {"name": "Flask", "components": [
      {"type": "Fillable", "fillEvents": [{"item": "Red", "fillEventName": "Red"}]},
      {"type": "AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount", "eventToAchieveOrFailName": "Never",
       "passwordID": "Missing"}]})");
  // The step lets the components start before the first pour, so that no pour goes uncounted.
  Step();
  Watch({"Brewed"});
  auto& cauldron = *level.GetRootGameObjects()[0]->GetComponent<Game::Interaction::IFillable>();
  // The counts read 10 after Red and 11 after Blue, and neither is the code.
  for (const char* pour : {"Red", "Blue"}) cauldron.Fill(pour);
  EXPECT_TRUE(raised.empty());
  // The second Red makes 21. The code is tested at this pour, so the event comes at once, without
  // another step.
  cauldron.Fill("Red");
  EXPECT_EQ(raised, (std::vector<std::string>{"+Brewed"}));
  EXPECT_TRUE(log.Contains("achieve event Brewed"));
  // A third Red makes 31, which no longer matches. The result is still worked out and logged, but
  // an event once achieved here is kept, unlike the container's code, which fails its event again.
  cauldron.Fill("Red");
  cauldron.UnFill();
  EXPECT_EQ(raised, (std::vector<std::string>{"+Brewed"})) << "passed, then emptied: never failed";
  EXPECT_TRUE(log.Contains("Result = 31"));
  // The flask's count of one Red has no registered code to match, so its event stays unachieved.
  level.GetRootGameObjects()[1]->GetComponent<Game::Interaction::IFillable>()->Fill("Red");
  EXPECT_FALSE(Achieved("Never"));
}

TEST_F(EventCountersTest, achieving_one_event_of_an_exclusive_group_fails_the_others_each_time) {
  Load(R"({"name": "Pots", "components": [{"type": "FillOrUnFillOnAchieveOrFailMultipleCheckableEvents",
    "fillableItems": [{"fillUnfillEventName": "Red"}, {"fillUnfillEventName": "Green"}, {"fillUnfillEventName": "Blue"}]}]})");
  Step();
  // Watching starts after the step, when the group has already subscribed. Its handler therefore
  // runs first and fails the other two before the watcher notes the achieve, which puts -Red and
  // -Blue in front of +Green.
  Watch({"Red", "Green", "Blue"});
  events.GetCheckableEvent("Green")->Achieve();
  // Achieving an event that is already achieved raises it again, and the others are failed again
  // too, so the same three entries appear twice.
  events.GetCheckableEvent("Green")->Achieve();
  EXPECT_EQ(raised, (std::vector<std::string>{"-Red", "-Blue", "+Green", "-Red", "-Blue", "+Green"}))
      << "the group's handler was added first";
  raised.clear();
  // A fail does not spread: the other events of the group are neither failed nor achieved by it.
  events.GetCheckableEvent("Green")->Fail();
  EXPECT_EQ(raised, (std::vector<std::string>{"-Green"}));
  EXPECT_TRUE(log.Contains("On UNFill Fillable Item Green"));
  EXPECT_TRUE(log.Contains("Fail event Blue"));
}

TEST_F(EventCountersTest, the_count_message_counts_raw_achieves_and_keeps_quiet_on_the_last_one) {
  // The looked-up text is a pattern: {0} takes the count so far and {1} the number of event names.
  localization.texts["count_msg"] = "{0} of {1}";
  Engine::Scene& level = Load(R"({"name": "Message", "components": [{"type": "RecordingMessageView"}]},
    {"name": "Count", "components": [{"type": "ShowCountOnAchieveSeveralCheckableEvents", "messageText": "count_msg",
      "eventsToCheckName": ["One", "Two", "Three"]}]})");
  auto* message = level.GetRootGameObjects()[0]->GetComponent<RecordingMessageView>();
  // The counter is given no reference to a view in the scene text; the loaded one is listed with
  // the canvas double, which is bound as the canvas root.
  canvas.views.emplace_back(message);
  Step();
  // One and Two give 1 and 2. Three makes the count equal to the total of 3, and then no message
  // is shown. The repeated One still counts and gives 4 of 3, so the counter adds up achieves, not
  // distinct events.
  for (const char* name : {"One", "Two", "Three", "One"}) events.GetCheckableEvent(name)->Achieve();
  EXPECT_EQ(message->Texts(), (std::vector<std::string>{"1 of 3", "2 of 3", "4 of 3"}));
  EXPECT_EQ(message->shown[0].color, (Engine::Color{0.0f, 0.0f, 0.0f, 0.0f})) << "the view's own colour";
}

TEST_F(EventCountersTest, the_interaction_by_count_uses_the_achieved_one_only_while_the_raw_count_equals_the_events) {
  Engine::Scene& level = Load(R"(
    {"name": "Open", "id": "open", "components": [{"type": "Interactable"}]},
    {"name": "Locked", "id": "locked", "components": [{"type": "Interactable"}]},
    {"name": "Door", "components": [{"type": "Interactable"}, {"type": "InteractIfMultipleCheckableEventsAchievedOrFailed",
      "eventsToCheckName": ["X", "Y"], "achievedInteractable": {"ref": "open"}, "failedInteractable": {"ref": "locked"}}]})");
  const auto roots = level.GetRootGameObjects();
  std::vector<std::string> used;
  // Listening to the first two objects tells which of them the door passed the interaction on to.
  // The name is copied into the handler, which outlasts the loop.
  for (std::size_t i = 0; i < 2; ++i)
    subscriptions += roots[i]->GetComponent<Game::Interaction::Interactable>()->OnInteract.Add(
        [&used, name = roots[i]->Name()] { used.push_back(name); });
  auto& door = *roots[2]->GetComponent<Game::Interaction::Interactable>();
  Step();
  // Interact returns a task that is let go; the step gives it a frame to finish before the next
  // event changes the count.
  auto use = [&] {
    door.Interact({}).Forget();
    Step();
  };
  // The count may go below zero. The fail of Y makes it -1, X brings 0 and Y 1, so the first use
  // finds 1 against two names and goes to Locked although both events are achieved.
  events.GetCheckableEvent("Y")->Fail();
  events.GetCheckableEvent("X")->Achieve();
  events.GetCheckableEvent("Y")->Achieve();
  use();
  // The repeated X brings the count to 2, equal to the number of names, and the door uses Open.
  events.GetCheckableEvent("X")->Achieve();
  use();
  // The count is now 3. The test is for equality, not for at least two, so the door goes back to
  // Locked.
  events.GetCheckableEvent("X")->Achieve();
  use();
  EXPECT_EQ(used, (std::vector<std::string>{"Locked", "Open", "Locked"}))
      << "a fail of a fresh Y holds the count under both achieved; a second X makes it all; a third passes it";
}

TEST_F(EventCountersTest, the_timed_event_counts_game_time_and_stops_at_the_games_end_until_resumed) {
  Engine::Scene& level = Load(R"(
    {"name": "Now", "components": [{"type": "AchieveCheckableEventOnTimePlaying", "secondsToWait": 0, "eventToAchieveName": "Now"}]},
    {"name": "Later", "components": [{"type": "AchieveCheckableEventOnTimePlaying", "secondsToWait": 2, "eventToAchieveName": "Later"}]})");
  auto& later = *level.GetRootGameObjects()[1]->GetComponent<Game::Environment::AchieveCheckableEventOnTimePlaying>();
  // A wait of zero seconds is over in the first frame.
  Step();
  EXPECT_TRUE(Achieved("Now")) << "the first frame of play";
  // About one of the two seconds is used up here. The five seconds that follow pass at time scale
  // zero and add nothing.
  StepSeconds(1.0);
  runtime.Clock().timeScale = 0.0f;
  StepSeconds(5.0);
  EXPECT_FALSE(Achieved("Later")) << "paused time does not count";
  runtime.Clock().timeScale = 1.0f;
  // The game's end stops the counting, so three seconds at normal speed, more than the one left,
  // achieve nothing.
  restarter.EndGame();
  StepSeconds(3.0);
  EXPECT_FALSE(Achieved("Later"));
  // Counting goes on from the second already played: 0.9 s more makes about 1.9 and is too little,
  // and a further 0.2 s passes the 2 s. Had the time started afresh, the event would not come by
  // then.
  later.BeginCountTime();
  StepSeconds(0.9);
  EXPECT_FALSE(Achieved("Later")) << "the time left is not reset";
  StepSeconds(0.2);
  EXPECT_TRUE(Achieved("Later"));
}

}  // namespace
}  // namespace Orvalis::Testing
