// A serial set of three members used through one interactable, its marker, its event and its
// restore after a rewarded video.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/checkable_events/CheckableEventsProvider.h"
#include "interaction/Interactable.h"
#include "platform/core/math/Random.h"
#include "platform/reflection/Reflection.h"
#include "responses/IRewardedVideoButton.h"
#include "responses/OnInteract.h"
#include "support/SceneTest.h"
#include "world/puzzles/IRestorer.h"

namespace Orvalis::Testing {

// The set's rewarded-video button: the test raises the reward.
class RewardButton final : public Engine::Component, public Game::Interaction::IRewardedVideoButton {
 public:
  // No fields are declared here, so the scene JSON gives the type name and nothing else.
  static void Reflect(Engine::TypeBuilder<RewardButton>&) {}
};
BRASK_REGISTER_COMPONENT(RewardButton);

// A member's response and restorer: writes "Use <object>" and "Restore <object>" to the shared list.
class UseRecorder final : public Game::Interaction::OnInteract, public Game::Puzzles::IRestorer {
 public:
  static void Reflect(Engine::TypeBuilder<UseRecorder>&) {}
  // Borrowed from the fixture and filled in by Load. The recorder dereferences it without a check,
  // so a scene with a recorder needs this set before the first use or restore.
  std::vector<std::string>* calls = nullptr;
  // The entry is written before the task is returned, so the shared list keeps the order in which
  // the members were called.
  Engine::Task<> DoOnInteract(Engine::CancellationToken) override {
    calls->push_back("Use " + gameObject().Name());
    return {};
  }
  void Restore() override { calls->push_back("Restore " + gameObject().Name()); }
};
BRASK_REGISTER_COMPONENT(UseRecorder);

namespace {

using Game::Interaction::Interactable;

// Load must run before UseBox or any access to the pointers, which stay null until the scene is
// built. The recorders and the achieve handler write to the same list, and that is what lets a
// test check the order between a member's use and the event.
struct SerialSetTest : Engine::Testing::SceneTest {
  CheckableEvents::CheckableEventsProvider events;
  std::vector<std::string> calls;
  Interactable* box = nullptr;
  Engine::GameObject* marker = nullptr;
  RewardButton* button = nullptr;
  std::vector<Interactable*> members;
  // Declared after the provider and the list its handlers write to, so it is destroyed before
  // them.
  Engine::Subscriptions subscriptions;
  int achieved = 0;
  int failed = 0;

  // Bound in the constructor so that the provider is in place before Load creates the components.
  SerialSetTest() { services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events); }

  // The argument replaces just the Interactable of member C; its UseRecorder is appended below.
  // That lets a test give the last member a condition while A and B stay as they are.
  void Load(const std::string& thirdMember = R"({"type": "Interactable", "disableOnInteract": true})") {
    // A fixed seed makes draws from the engine's random numbers repeat from run to run.
    Engine::Random::InitState(11);
    const std::string member = R"({"type": "Interactable", "disableOnInteract": true}, {"type": "UseRecorder"})";
    Engine::Scene& level = LoadSceneJson(R"({"objects": [
      {"name": "Marker", "id": "marker"},
      {"name": "Button", "id": "button", "components": [{"type": "RewardButton"}]},
      {"name": "Power", "id": "power", "components": [{"type": "ConditionToInteract", "mandatoryPreviousEventName": "Power"}]},
      {"name": "A", "id": "a", "components": [)" + member + R"(]},
      {"name": "B", "id": "b", "components": [)" + member + R"(]},
      {"name": "C", "id": "c", "components": [)" + thirdMember + R"(, {"type": "UseRecorder"}]},
      {"name": "Box", "components": [{"type": "Interactable"}, {"type": "InteractableSerialSetManager",
        "objectToUnactiveWhenAll": {"ref": "marker"}, "interactables": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}],
        "rewardedVideoEvent": {"ref": "button"}, "achieveEventOnRunOutOfInteractables": "Emptied"}]}]})");
    // The roots are picked by their place in the JSON: 0 marker, 1 button, 2 Power, 3 to 5 the
    // members, 6 the box. An object inserted before the box shifts these indices.
    const auto roots = level.GetRootGameObjects();
    marker = roots[0];
    button = roots[1]->GetComponent<RewardButton>();
    for (int i = 3; i < 6; ++i) {
      members.push_back(roots[static_cast<std::size_t>(i)]->GetComponent<Interactable>());
      roots[static_cast<std::size_t>(i)]->GetComponent<UseRecorder>()->calls = &calls;
    }
    box = roots[6]->GetComponent<Interactable>();
    // This name has to match achieveEventOnRunOutOfInteractables in the JSON, or the counters
    // would watch an event the set doesn't raise.
    auto event = events.GetCheckableEvent("Emptied");
    subscriptions += event->OnAchieve.Add([this] {
      ++achieved;
      // The marker is read at the moment the event is raised, so the text shows whether it was
      // hidden before the event or after it.
      calls.push_back(std::string("Achieved, marker ") + (marker->ActiveSelf() ? "shown" : "hidden"));
    });
    subscriptions += event->OnFail.Add([this] { ++failed; });
    Step();
  }
  void UseBox() {
    // The task is let go rather than awaited; the step that follows gives work left for the next
    // frame a chance to run before the test looks.
    box->Interact({}).Forget();
    Step();
  }
  std::vector<std::string> Uses() const {
    std::vector<std::string> uses;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "Use A" is kept, "Restore A" and "Achieved, marker hidden" are not.
    for (const auto& c : calls)
      if (c.rfind("Use ", 0) == 0) uses.push_back(c);
    return uses;
  }
};

TEST_F(SerialSetTest, three_uses_run_through_the_set_and_the_last_hides_the_marker_first_and_achieves_after) {
  Load();
  UseBox();
  UseBox();
  // Two of three members are used here, so neither the marker nor the event may have changed yet.
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_EQ(achieved, 0);
  UseBox();
  ASSERT_EQ(Uses().size(), 3u);
  // Sorted because the test fixes which members are used, not the order in which the set takes
  // them.
  std::vector<std::string> sorted = Uses();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"Use A", "Use B", "Use C"})) << "each member once";
  EXPECT_EQ(calls.back(), "Achieved, marker hidden");
  EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(SerialSetTest, a_use_with_no_member_left_does_nothing) {
  Load();
  for (int i = 0; i < 3; ++i) UseBox();
  // Emptied so that whatever the list holds afterwards comes from the fourth use. The achieved
  // counter is not reset, so it must stay at 1.
  calls.clear();
  UseBox();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(achieved, 1);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

TEST_F(SerialSetTest, a_last_member_that_refuses_achieves_nothing_and_shows_the_marker_again) {
  // C now depends on the Power object, whose condition names the event "Power". That event has not
  // been achieved yet, so C refuses.
  Load(R"({"type": "Interactable", "disableOnInteract": true, "conditionsToInteractObjects": [{"ref": "power"}]})");
  // Disabling A and B by hand leaves C as the one enabled member, so the first use of the box is
  // already the last of the set.
  members[0]->SetEnabled(false);
  members[1]->SetEnabled(false);
  UseBox();
  EXPECT_EQ(achieved, 0);
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_TRUE(members[2]->Enabled()) << "the refused member is still there for the next use";
  // With the condition met, the same use of the box goes through, which shows that the refusal did
  // not use up the member.
  events.GetCheckableEvent("Power")->Achieve();
  UseBox();
  EXPECT_EQ(achieved, 1);
  EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(SerialSetTest, a_watched_rewarded_video_restores_every_member_fails_the_event_and_the_set_runs_again) {
  Load();
  for (int i = 0; i < 3; ++i) UseBox();
  // No step follows, so the marker, the failed event and the restored members must all be in place
  // by the time Raise returns.
  button->OnRewardedVideoShown.Raise();
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_EQ(failed, 1);
  // Compared without sorting: the restores are expected in the order the members are listed in the
  // JSON.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"Restore A", "Restore B", "Restore C"}));
  for (const Interactable* m : members) EXPECT_TRUE(m->Enabled());
  for (int i = 0; i < 3; ++i) UseBox();
  // The list was not cleared, so it holds three uses from before the video and three after, 3 + 3
  // = 6. The event likewise counts 1 + 1 = 2.
  EXPECT_EQ(Uses().size(), 6u);
  EXPECT_EQ(achieved, 2);
}

}  // namespace
}  // namespace Orvalis::Testing
