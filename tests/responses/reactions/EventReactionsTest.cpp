// Reactions to named checkable events on the object they sit on.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/Selectable.h"
#include "platform/level/LevelLoader.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "responses/OnInteract.h"
#include "responses/ResponseSceneTest.h"

namespace Orvalis::Testing {
namespace {

// Counts the uses that reached the responses of its object.
class UseCounter final : public Game::Interaction::OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<UseCounter>&) {}
  int uses = 0;
  // The response completes at once, so the interactable is free again for the next notification.
  // Two achieves in a row can then be counted as two uses without stepping a frame between them.
  Engine::Task<> DoOnInteract(Engine::CancellationToken) override {
    ++uses;
    return Engine::Task<>::CompletedTask();
  }
};
BRASK_REGISTER_COMPONENT(UseCounter);

struct EventReactionsTest : ResponseSceneTest {
  void Achieve(const std::string& name) { events.GetCheckableEvent(name)->Achieve(); }
  void Fail(const std::string& name) { events.GetCheckableEvent(name)->Fail(); }
  int Uses(const std::string& name) { return On<UseCounter>(name).uses; }
  // The text is pasted in as the last component of Door, after the interactable and the counter,
  // so it must be one whole JSON object. The step afterwards lets the reaction start before a test
  // sends its first notification.
  void Place(const std::string& component) {
    LoadSceneJson(R"({"objects": [{"name": "Door", "components": [{"type": "Interactable"}, {"type": "UseCounter"}, )" +
                  component + "]}]}");
    Step();
  }
};

TEST_F(EventReactionsTest, single_event_reactions_use_the_object_on_every_achieve_or_fail_and_the_fail_one_logs_achieved) {
  LoadSceneJson(R"({"objects": [
      {"name": "OnAchieve", "components": [{"type": "Interactable"}, {"type": "UseCounter"},
         {"type": "InteractOnAchieveCheckableEvent", "eventToCheckName": "Alarm"}]},
      {"name": "OnFail", "components": [{"type": "Interactable"}, {"type": "UseCounter"},
         {"type": "InteractOnFailCheckableEvent", "eventToCheckName": "Alarm"}]}]})");
  Step();
  Achieve("Alarm");
  // The event is not failed in between, so this second achieve repeats a state it already has. The
  // reaction still uses the object again, which makes two uses.
  Achieve("Alarm");
  Fail("Alarm");
  EXPECT_EQ(Uses("OnAchieve"), 2);
  EXPECT_EQ(Uses("OnFail"), 1);
  EXPECT_TRUE(log.Contains("Event checkable Alarm achieved!"));
}

// The counting reactions: names listed, the notifications in order (+ achieve, - fail), and the
// uses and summaries that follow.
struct CountCase {
  const char* component;
  // Each step is a sign followed by the event's name, for example "+A" to achieve A and "-A" to
  // fail it.
  std::vector<std::string> steps;
  int uses;
  // How often the event All is expected to be achieved, which is apart from the uses: a reaction
  // may use its object several times and still sum up once.
  int summaries;
};

class CountingReactionTest : public EventReactionsTest, public testing::WithParamInterface<CountCase> {};

TEST_P(CountingReactionTest, reaches_its_summary_once_every_listed_event_is_in) {
  const CountCase& c = GetParam();
  Place(c.component);
  // The watch is set before the first step, so a summary raised by any of the steps is counted.
  Tally& summary = Watch("All");
  for (const std::string& step : c.steps) {
    // A plus sign achieves and anything else fails, so a mistyped sign would silently count as a
    // fail. The rest of the step after the sign is the event's name.
    if (step[0] == '+') Achieve(step.substr(1));
    else Fail(step.substr(1));
  }
  EXPECT_EQ(Uses("Door"), c.uses);
  EXPECT_EQ(summary.achieves, c.summaries);
}

constexpr const char* kInteractAll = R"({"type": "InteractOnAchieveMultipleCheckableEvents",
    "eventsToCheckName": ["A", "B", "C"], "achieveEventNameOnAchievedAllEvents": "All"})";
// With the extra flag the object is used at each achieve, also after the summary has been reached.
// Four achieves that end with a second A give four uses, but still one summary.
constexpr const char* kInteractEach = R"({"type": "InteractOnAchieveMultipleCheckableEvents",
    "eventsToCheckName": ["A", "B", "C"], "achieveEventNameOnAchievedAllEvents": "All", "interactForEachAchievedEvent": true})";
// The mirror image of the achieving reaction: fails are collected and an achieve takes its name
// out again. After -A, +A, -B, -C the name A is missing, so neither the use nor the summary comes.
constexpr const char* kFailAll = R"({"type": "InteractOnFailMultipleCheckableEvents",
    "eventsToCheckName": ["A", "B", "C"], "achieveEventNameOnFailedAllEvents": "All"})";
// This reaction raises the summary without using its object, hence zero uses in its rows. Without
// the subtracting flag a fail is ignored: +A, -A, +B, +C still completes the list.
constexpr const char* kAchieveAll = R"({"type": "AchieveEventOnAchieveMultipleCheckableEvents",
    "eventsToCheckName": ["A", "B", "C"], "achieveEventNameOnAchievedAllEvents": "All"})";
// With the flag a fail takes its name out. After +A, -A, +B, +C two of the three names are in, and
// a further +A is needed to bring the summary.
constexpr const char* kAchieveAllSubtracting = R"({"type": "AchieveEventOnAchieveMultipleCheckableEvents",
    "eventsToCheckName": ["A", "B", "C"], "achieveEventNameOnAchievedAllEvents": "All", "subtractFailEvents": true})";

// What counts is which names are in, not how many notifications came. In the second row -A takes A
// out, so B and C make two of three and nothing happens. In the third row the list is complete
// after +C, and the extra +A brings neither a new use nor a new summary.
INSTANTIATE_TEST_SUITE_P(
    Notifications, CountingReactionTest,
    testing::Values(
        CountCase{kInteractAll, {"+A", "+B", "+C"}, 1, 1},
        CountCase{kInteractAll, {"+A", "-A", "+B", "+C"}, 0, 0},
        CountCase{kInteractAll, {"+A", "+B", "+C", "+A"}, 1, 1},
        // A repeated achieve does not stand in for the missing one: the summary waits for C.
        CountCase{kInteractAll, {"+A", "+A", "+B"}, 0, 0},
        CountCase{kInteractAll, {"+A", "+A", "+B", "+C"}, 1, 1},
        CountCase{kInteractEach, {"+A", "+B", "+C"}, 3, 1},
        CountCase{kInteractEach, {"+A", "+B", "+C", "+A"}, 4, 1},
        CountCase{kFailAll, {"-A", "-B", "-C"}, 1, 1},
        CountCase{kFailAll, {"-A", "+A", "-B", "-C"}, 0, 0},
        CountCase{kAchieveAll, {"+A", "-A", "+B", "+C"}, 0, 1},
        CountCase{kAchieveAllSubtracting, {"+A", "-A", "+B", "+C"}, 0, 0},
        CountCase{kAchieveAllSubtracting, {"+A", "-A", "+B", "+C", "+A"}, 0, 1}));

TEST_F(EventReactionsTest, the_repeated_count_message_counts_every_achieve_up_to_its_amount) {
  // The reaction's message fields hold the keys on the left, so the texts have to be in place
  // before the first message is shown. The marks {x} and {y} are filled with the count so far and
  // the amount.
  localization.texts = {{"found", "{x} of {y} found"}, {"all_found", "All found"}};
  Place(R"({"type": "ShowModifiableTextByCheckableEventRepeatedCountOnInteract", "onAchieveEventMessage": "found",
      "onCompleteEventsMessage": "all_found", "checkableEventAmount": 3, "checkableEventName": "Coin",
      "onAchieveEventCountEventName": "Rich"})");
  // Here repeated achieves of one event do add up, unlike in the reactions that collect listed
  // names. The first two give "1 of 3" and "2 of 3", the third reaches the amount and shows the
  // completing text instead, and the fourth shows nothing more.
  for (int i = 0; i < 4; ++i) Achieve("Coin");
  EXPECT_EQ(line.shown, (std::vector<std::string>{"1 of 3 found", "2 of 3 found", "All found"}));
  EXPECT_TRUE(Achieved("Rich"));
}

TEST_F(EventReactionsTest, breaking_on_an_event_releases_the_pieces_with_a_body_and_switches_objects) {
  // Plank starts inactive, kinematic and with its collider off, so each change made by the release
  // can be seen. Label is a child without a Rigidbody, which sets it apart from the pieces: it
  // must stay as it is.
  LoadSceneJson(R"({"objects": [
      {"name": "Sign", "id": "sign"}, {"name": "Dust", "id": "dust", "active": false},
      {"name": "Crate", "components": [{"type": "Interactable"},
         {"type": "BreakOnAchieveCheckableEvent", "eventToCheckName": "Smash", "objectToEnable": {"ref": "dust"},
          "objectToDisable": {"ref": "sign"}, "searchPiecesInChild": true, "disableInteraction": true}],
       "children": [
         {"name": "Plank", "active": false, "position": [1, 2, 0], "components": [{"type": "BoxCollider", "enabled": false},
            {"type": "Rigidbody", "isKinematic": true}]},
         {"name": "Label", "active": false}]}]})");
  Step();
  // The crate is moved off the origin so that local and world positions differ. Plank sits at (1,
  // 2, 0) under a crate at (0, 1, 0), which puts it at (1, 3, 0) in the world. If detaching kept
  // the local position, it would end at (1, 2, 0).
  Find("Crate").transform().SetPosition({0.0f, 1.0f, 0.0f});
  Achieve("Smash");
  auto& plank = Find("Plank");
  EXPECT_TRUE(plank.ActiveSelf());
  EXPECT_EQ(plank.transform().Parent(), nullptr);
  // No frame is stepped between the event and this check, so the body has had no time to fall
  // although it is no longer kinematic.
  EXPECT_EQ(plank.transform().Position(), glm::vec3(1.0f, 3.0f, 0.0f));
  EXPECT_FALSE(plank.GetComponent<Engine::Rigidbody>()->IsKinematic());
  EXPECT_TRUE(plank.GetComponent<Engine::Collider>()->Enabled());
  EXPECT_FALSE(Find("Label").ActiveSelf());
  EXPECT_TRUE(Find("Dust").ActiveSelf());
  EXPECT_FALSE(Find("Sign").ActiveSelf());
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Crate").Enabled());
  // By now the plank is no longer below the crate, so this achieve meets a piece that has already
  // been detached and must leave it active.
  Achieve("Smash");  // the loose pieces are released again
  EXPECT_TRUE(plank.ActiveSelf());
}

TEST_F(EventReactionsTest, an_unselect_reaction_drops_the_selection_on_every_achieve) {
  LoadSceneJson(R"({"objects": [{"name": "Book", "components": [{"type": "BoxCollider"}, {"type": "Selectable"},
      {"type": "UnSelectOnAchieveCheckableEvent", "eventToCheckName": "Lights"}]}]})");
  Step();
  auto& book = On<Game::Interaction::Selectable>("Book");
  // The object is selected directly, with no camera or view involved, so the achieve is what takes
  // the selection away.
  book.Select();
  Achieve("Lights");
  EXPECT_FALSE(book.Selected());
}

TEST_F(EventReactionsTest, an_event_gives_a_filter_its_new_mesh_each_time_only_when_a_target_is_set) {
  // Both filters begin with a box one unit wide and both reactions listen to the same event. They
  // differ in that the second has no target, which is enough to keep it from changing its filter.
  LoadSceneJson(R"({"objects": [{"name": "Sign", "id": "sign", "components": [{"type": "MeshFilter", "mesh": {"box": [1, 1, 1]}}]},
      {"name": "Other", "id": "other", "components": [{"type": "MeshFilter", "mesh": {"box": [1, 1, 1]}}]},
      {"name": "Painter", "components": [{"type": "ReplaceMeshInObjectOnAchieveCheckableEvent", "eventToCheckName": "Painted",
         "target": {"ref": "sign"}, "filter": {"ref": "sign"}, "newMesh": {"box": [3, 1, 1]}},
         {"type": "ReplaceMeshInObjectOnAchieveCheckableEvent", "eventToCheckName": "Painted", "filter": {"ref": "other"},
          "newMesh": {"box": [3, 1, 1]}}]}]})");
  Step();
  // The extent of the mesh along x tells the two boxes apart: 1 for the old mesh and 3 for the new
  // one. It starts from the first vertex, so the mesh must not be empty.
  auto width = [&](const std::string& name) {
    auto mesh = On<Engine::MeshFilter>(name).GetMesh();
    float low = mesh->vertices[0].x, high = low;
    for (const glm::vec3& v : mesh->vertices) {
      low = std::min(low, v.x);
      high = std::max(high, v.x);
    }
    return high - low;
  };
  events.GetCheckableEvent("Painted")->Achieve();
  EXPECT_FLOAT_EQ(width("Sign"), 3.0f);
  EXPECT_FLOAT_EQ(width("Other"), 1.0f);  // without a target the filter keeps its mesh
  // The narrow mesh of Other is put back on Sign, undoing the first replacement. A width of 3
  // afterwards can then come only from the second achieve.
  On<Engine::MeshFilter>("Sign").SetMesh(On<Engine::MeshFilter>("Other").GetMesh());
  events.GetCheckableEvent("Painted")->Fail();
  events.GetCheckableEvent("Painted")->Achieve();
  EXPECT_FLOAT_EQ(width("Sign"), 3.0f);  // every achieve
}

TEST_F(EventReactionsTest, an_event_plays_its_level_sequence_which_achieves_its_own_event_after_its_duration) {
  // The scene names its sequence by a relative path, so the loader that resolves it has to be in
  // place before the scene is loaded.
  loader = Engine::LevelLoader::Open(std::string(BRASK_SOURCE_DIR) + "/tests/fixtures/responses");
  LoadSceneJson(R"({"objects": [{"name": "Show", "id": "show", "active": false, "components": [{"type": "PlayableDirector",
         "playOnAwake": false, "playableAsset": "sequences/Show.json"}]},
      {"name": "Stage", "components": [{"type": "PlayPlayableOnAchieveCheckableEvent", "eventToCheckName": "CurtainUp",
         "cutsceneAnimation": {"ref": "show"}, "eventToAchieveOnFinishPlayable": "ShowOver", "disableCutSceneOnFinish": true}]}]})");
  Step();
  // A second passes before the cue to show that the sequence does not start by itself. It also
  // does not count towards the duration, which runs from the achieve.
  StepSeconds(1.0);
  EXPECT_FALSE(Find("Show").ActiveSelf());
  events.GetCheckableEvent("CurtainUp")->Achieve();
  EXPECT_TRUE(Find("Show").ActiveSelf());
  EXPECT_EQ(On<Engine::PlayableDirector>("Show").state(), Engine::PlayState::Playing);
  // The two waits bracket the end of the sequence: not over after 3.9 seconds, over after 4.1. The
  // margins leave room for the length of a frame.
  StepSeconds(3.9);
  EXPECT_FALSE(Achieved("ShowOver"));
  StepSeconds(0.2);
  EXPECT_TRUE(Achieved("ShowOver"));
  EXPECT_FALSE(Find("Show").ActiveSelf());
}

}  // namespace
}  // namespace Orvalis::Testing
