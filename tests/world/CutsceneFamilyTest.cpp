// The cutscene sequence's skip arithmetic, its variants (alternative, cut, pick per character), the
// reactions of the level to a cutscene's begin and end, and signals that carry a value.
#include <memory>
#include <string>
#include <vector>

#include "CutsceneSceneTest.h"
#include "ai/damage/IKillable.h"
#include "flow/FlowDoubles.h"
#include "flow/services/subtitles/CutsceneSubtitles.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/LayerMask.h"
#include "platform/core/math/Random.h"
#include "platform/reflection/Reflection.h"
#include "platform/sequencer/PlayableDirector.h"
#include "world/IPlayerSwapper.h"
#include "world/cutscenes/CutsceneVariants.h"

namespace Orvalis::Testing {

// The tests build small levels from JSON, play cutscenes either directly or through the manager,
// step the time and check positions, events and reactions. Two components defined here stand in
// for an enemy and for the character swapper; they are registered and reflected so that level data
// can create them and set their state. Play() and PlayCutscene() return a task that completes when
// the wait ends, which may be before the sequence itself is over. Listeners are therefore added
// before the play call, since begin and even end can be raised inside it.
class TestKillable final : public Engine::Component, public Game::IA::IKillable {
 public:
  bool alive = true;
  bool IsAlive() const override { return alive; }
  void SetIsAlive(bool value) override { alive = value; }
  void Init(Engine::CancellationToken) override {}
  bool CanBeKilled() const override { return true; }
  void SetCanBeKilled(bool) override {}
  // Returns a finished task, so a caller that awaits the death goes on at once. It leaves "alive"
  // untouched; a test changes that flag directly.
  Engine::Task<> Die(bool, float) override { return Engine::Task<>::CompletedTask(); }
  void Die(bool) override {}
  // Exposes the flag to level data under the key "alive", which is how a guard can be dead from
  // the moment it is loaded.
  static void Reflect(Engine::TypeBuilder<TestKillable>& t) { t.Field("alive", &TestKillable::alive); }
};
BRASK_REGISTER_COMPONENT(TestKillable);

// Keeps whatever id it is given, without a range check. Swap() turns 1 into 0 and every other
// value into 1.
class TestSwapper final : public Engine::Component, public Game::IPlayerSwapper {
 public:
  std::int32_t id = 0;
  std::int32_t CurrentPlayerID() const override { return id; }
  void SetCurrentPlayerID(std::int32_t value) override { id = value; }
  void Swap() override { id = id == 1 ? 0 : 1; }
  static void Reflect(Engine::TypeBuilder<TestSwapper>& t) { t.Field("id", &TestSwapper::id); }
};
BRASK_REGISTER_COMPONENT(TestSwapper);

namespace {

using Game::Cutscenes::Cutscene;

// --- The sequence's skip -------------------------------------------------------------------------

struct SkipCase {
  // Seconds of play before the skip.
  float skipAt;
  bool skipToEnd;
  // A negative value means that no jump is expected; the test then compares with the position read
  // just before the skip.
  float jumpedTo;  // where the sequence is right after the skip
};
class CutsceneSkipTest : public CutsceneSceneTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(CutsceneSkipTest, a_skip_ends_the_wait_at_once_and_jumps_to_half_a_second_before_the_end) {
  // The level text is put together around skipToEnd, which has to appear in the JSON as the bare
  // word true or false.
  const SkipCase c = GetParam();
  BuildLevel(std::string(R"({"objects": [{"name": "Ten", "id": "ten", "components": [
      {"type": "PlayableDirector", "playableAsset": "seq/Ten.json", "playOnAwake": false},
      {"type": "Cutscene", "cutsceneAnimation": {"ref": "ten"}, "cutSceneName": "Ten", "skipToEnd": )") +
             (c.skipToEnd ? "true" : "false") + "}]}]}");
  Cutscene& ten = CutsceneAt("Ten");
  // The first argument is how many seconds before the end of the sequence the wait is over. With 0
  // the wait covers all ten seconds, so it is still pending at each skip.
  Engine::Task<> wait = ten.Play(0.0f, {});
  StepSeconds(c.skipAt);
  ASSERT_FALSE(wait.IsCompleted());
  // Read before the skip, as the expected position for the cases that stay where they are.
  const float at = ten.CurrentTime();
  ten.Skip();
  EXPECT_TRUE(wait.IsCompleted());
  EXPECT_TRUE(ten.Skipped());
  // At 3 s the jump goes to 10 - 0.5 = 9.5. At 9.8 s only 0.2 s are left, and going to 9.5 would
  // play a part twice, so the position stays.
  EXPECT_NEAR(ten.CurrentTime(), c.jumpedTo < 0 ? at : c.jumpedTo, 1e-4);
  ten.Skip();  // no wait pending: nothing
  EXPECT_NEAR(ten.CurrentTime(), c.jumpedTo < 0 ? at : c.jumpedTo, 1e-4);
}
INSTANTIATE_TEST_SUITE_P(Skips, CutsceneSkipTest,
                         ::testing::Values(SkipCase{3.0f, true, 9.5f},     // 10 - 0.5
                                           SkipCase{9.8f, true, -1.0f},    // less than 0.5 left: stays
                                           SkipCase{3.0f, false, -1.0f}));  // no jump

TEST_F(CutsceneSceneTest, without_the_jump_the_tail_after_a_skip_is_half_a_second) {
  BuildLevel(R"({"objects": [{"name": "Ten", "id": "ten", "components": [
      {"type": "PlayableDirector", "playableAsset": "seq/Ten.json", "playOnAwake": false},
      {"type": "Cutscene", "cutsceneAnimation": {"ref": "ten"}, "cutSceneName": "Ten", "skipToEnd": false}]}]})");
  Cutscene& ten = CutsceneAt("Ten");
  ten.Play(0.0f, {}).Forget();
  StepSeconds(3.0);
  ten.Skip();
  // The sequence stands at 3 s of 10, yet the time left reads 0.5 and not 7: after a skip without
  // a jump the tail is counted from the moment of the skip.
  EXPECT_NEAR(ten.LeftTime(), 0.5f, 0.02f);
  StepSeconds(0.5);
  EXPECT_NEAR(ten.LeftTime(), 0.0f, 0.02f);
}

TEST_F(CutsceneSceneTest, a_fade_out_as_long_as_the_sequence_ends_the_wait_at_once) {
  BuildLevel(R"({"objects": [{"name": "Four", "id": "four", "components": [
      {"type": "PlayableDirector", "playableAsset": "seq/Four.json", "playOnAwake": false},
      {"type": "Cutscene", "cutsceneAnimation": {"ref": "four"}, "cutSceneName": "Four"}]}]})");
  int begun = 0;
  // Added before Play(), because the begin is raised inside that call.
  Engine::Subscription counting = CutsceneAt("Four").OnCutsceneBegin.Add([&] { ++begun; });
  // Four seconds of sequence minus four seconds of fade leave nothing to wait for. The task comes
  // back completed without a step, and the begin is still raised once.
  Engine::Task<> wait = CutsceneAt("Four").Play(4.0f, {});
  EXPECT_TRUE(wait.IsCompleted());
  EXPECT_EQ(begun, 1);
}

// --- Variants --------------------------------------------------------------------------------------

using CutsceneVariantsTest = CutsceneSceneTest;

TEST_F(CutsceneVariantsTest, the_alternative_plays_when_one_listed_enemy_is_dead) {
  // Guard A is alive and guard B is dead. Both are listed as having to be alive, so the one death
  // is enough to replace "Ten" by "Four".
  BuildLevel(R"({"objects": [{"name": "GuardA", "id": "a", "components": [{"type": "TestKillable"}]},
                             {"name": "GuardB", "id": "b", "components": [{"type": "TestKillable", "alive": false}]},
      {"name": "Ten", "id": "ten", "components": [
        {"type": "PlayableDirector", "playableAsset": "seq/Ten.json", "playOnAwake": false},
        {"type": "Cutscene", "cutsceneAnimation": {"ref": "ten"}, "cutSceneName": "Ten", "canSkip": true},
        {"type": "AlternativeCutsceneEnemiesAliveCondition", "alternativeCutscene": {"ref": "four"},
         "enemiesToBeAlive": [{"ref": "a"}, {"ref": "b"}]}]},
      {"name": "Four", "id": "four", "components": [
        {"type": "PlayableDirector", "playableAsset": "seq/Four.json", "playOnAwake": false},
        {"type": "Cutscene", "cutsceneAnimation": {"ref": "four"}, "cutSceneName": "Four"}]},
      {"name": "Manager", "components": [{"type": "CutsceneManager", "cutscenes": [{"ref": "ten"}, {"ref": "four"}]}]}]})");
  SkipOverlay();
  auto& manager = *At("Manager").GetComponent<Game::Cutscenes::CutsceneManager>();
  int begins = 0, ends = 0, tenBegins = 0, tenEnds = 0;
  listening += manager.OnCutsceneBegin.Add([&] { ++begins; });
  listening += manager.OnCutsceneEnd.Add([&] { ++ends; });
  // These two watch the replaced cutscene itself, to show that it neither begins nor ends when the
  // alternative plays in its place.
  listening += CutsceneAt("Ten").OnCutsceneBegin.Add([&] { ++tenBegins; });
  listening += CutsceneAt("Ten").OnEndCutscene.Add([&] { ++tenEnds; });
  Engine::Task<> request = manager.PlayCutscene("Ten", 0.0f, true, true, {});
  EXPECT_FALSE(At("Ten").ActiveSelf());
  EXPECT_TRUE(At("Four").ActiveSelf());  // kept, as the first request asked
  // The alternative always leaves 4 s: a 4 s sequence ends its wait at once.
  ASSERT_TRUE(request.IsCompleted());
  EXPECT_EQ(manager.LastCutscenePlayedName(), "Four");
  // The request and its replacement count as one cutscene for those who listen to the manager: one
  // begin and one end.
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(tenBegins + tenEnds, 0);
  EXPECT_FALSE(manager.IsPlaying());

  // With both guards alive the condition holds and "Ten" plays itself. Of its 10 s the request
  // leaves 9, so the wait is 1 s and a step of 1.1 s covers it.
  At("GuardB").GetComponent<TestKillable>()->alive = true;
  Engine::Task<> again = manager.PlayCutscene("Ten", 9.0f, false, true, {});
  StepSeconds(1.1);
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(manager.LastCutscenePlayedName(), "Ten");
  EXPECT_EQ(tenBegins, 1);
}

TEST_F(CutsceneVariantsTest, a_cut_jumps_once_per_play_while_its_event_is_in_the_chosen_state) {
  BuildLevel(R"({"objects": [{"name": "Ten", "id": "ten", "components": [
        {"type": "PlayableDirector", "playableAsset": "seq/Ten.json", "playOnAwake": false},
        {"type": "CutsceneSubtitles"},
        {"type": "Cutscene", "cutsceneAnimation": {"ref": "ten"}, "cutSceneName": "Ten", "subtitles": {"ref": "ten"}},
        {"type": "CutsceneCutModify", "checkEventNameToModify": "DoorOpen", "modifyIfAchieved": true,
         "startCutTime": 2, "endCutTime": 7}]}]})");
  Cutscene& ten = CutsceneAt("Ten");
  auto& subtitles = *At("Ten").GetComponent<Game::CutsceneSubtitles>();
  // The cut has modifyIfAchieved set, so it applies while "DoorOpen" is achieved; the failure
  // further down takes it away again.
  events->GetCheckableEvent("DoorOpen")->Achieve();
  ten.Play(0.0f, {}).Forget();
  StepSeconds(2.05);
  // After 2.05 s of play the cut at 2 has jumped to 7, and the remaining 0.05 s gives 7.05.
  EXPECT_NEAR(ten.CurrentTime(), 7.05f, 0.05f);
  // The subtitles are paused around the jump and go on by themselves shortly after, within the
  // next 0.12 s.
  EXPECT_TRUE(subtitles.Paused());
  StepSeconds(0.12);
  EXPECT_FALSE(subtitles.Paused());
  StepSeconds(1.0);
  // 7.05 + 0.12 + 1.0 = 8.17, so the time runs on evenly after the jump.
  EXPECT_NEAR(ten.CurrentTime(), 8.17f, 0.05f);  // once: no second jump

  events->GetCheckableEvent("DoorOpen")->Fail();
  // Stops the first play, which is still short of its end, so that the second one is a new play
  // from 0.
  At("Ten").GetComponent<Engine::PlayableDirector>()->Stop();
  ten.Play(0.0f, {}).Forget();
  StepSeconds(3.0);
  // Three seconds is past the cut point at 2, so a jump would have put the time near 8.
  EXPECT_NEAR(ten.CurrentTime(), 3.0f, 0.05f);  // the whole sequence plays
}

TEST_F(CutsceneVariantsTest, the_game_over_cutscene_is_drawn_from_the_list_of_the_current_character) {
  auto& manager = Manager();
  SkipOverlay();
  // Character 0 has two entries, one with a single name and one empty. A draw from a list of one
  // can only give "Four", which keeps the result fixed despite the random choice.
  BuildLevel(R"({"objects": [{"name": "Provider", "components": [{"type": "CutsceneFromPlayerSwaperProvider",
      "cutscenesForPlayers": [{"PlayerID": 1, "Cutscenes": ["Ten"]}, {"PlayerID": 0, "Cutscenes": ["Four"]},
                              {"PlayerID": 0, "Cutscenes": []}]}]}]})");
  auto& provider = *At("Provider").GetComponent<Game::Cutscenes::CutsceneFromPlayerSwaperProvider>();
  Engine::Task<> none = provider.GetCutsceneForCurrentPlayer(5.0f, true, false, {});
  EXPECT_TRUE(none.IsCompleted());  // no swapper in the scene
  // Without a swapper there is no current character to choose for, so the request ends at once and
  // nothing has been played.
  EXPECT_EQ(manager.LastCutscenePlayedName(), "");

  // Adds the swapper to what is already loaded. The provider from the first level is used again
  // below, and this time it finds character 0.
  BuildLevel(R"({"objects": [{"name": "Swapper", "components": [{"type": "TestSwapper", "id": 0}]}]})");
  Engine::Task<> request = provider.GetCutsceneForCurrentPlayer(0.0f, true, false, {});
  // The sequence lasts 4 s and the request keeps nothing back, so 4.5 s leaves half a second to
  // spare.
  StepSeconds(4.5);
  ASSERT_TRUE(request.IsCompleted());
  EXPECT_EQ(manager.LastCutscenePlayedName(), "Four");
  // "Ten" belongs to character 1 and must not have been touched.
  EXPECT_FALSE(At("Ten").ActiveSelf());
  // The empty entry is bad level data: said, and nothing more is played.
  EXPECT_TRUE(log.Contains("the cutscenes listed for character 0 are empty; none is played"));
}

// --- Reactions -------------------------------------------------------------------------------------

struct CutsceneReactionsTest : CutsceneSceneTest {
  // Kept here as well as in the services, so that a test can read what was sent.
  std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
  CutsceneReactionsTest() {
    services.Bind<Analytics::IAnalyticsService>().FromInstance(std::shared_ptr<Analytics::IAnalyticsService>(analytics));
    // Gives the layer a name, so that "Cutscene" in the level data resolves to a number the test
    // can check.
    Engine::LayerMask::SetLayerName(12, "Cutscene");
  }
  void TearDown() override {
    // Layer names are static and outlive the fixture, so they are reset here or the next test
    // would still see the name.
    Engine::LayerMask::ResetNames();
    CutsceneSceneTest::TearDown();
  }
  // Plays the 4 s sequence to its end with half a second to spare, so a second call starts a fresh
  // play and does not overlap the first. The ASSERT leaves only this helper, not the test.
  void PlayFour(Game::Cutscenes::CutsceneManager& manager) {
    Engine::Task<> request = manager.PlayCutscene("Four", 0.0f, false, true, {});
    StepSeconds(4.5);
    ASSERT_TRUE(request.IsCompleted());
  }
};

TEST_F(CutsceneReactionsTest, a_cutscene_played_twice_achieves_once_and_toggles_and_reports_each_time) {
  auto& manager = Manager();
  SkipOverlay();
  // All the reactions sit on one object and listen to "Four", except the last, which names a
  // cutscene that is never played here and must not disturb the others.
  BuildLevel(R"({"objects": [
    {"name": "Reactions", "components": [
      {"type": "AchieveCheckableEventOnBeginCutscene", "cutsceneName": "Four", "checkableEvent": "Began"},
      {"type": "AchieveCheckableEventOnEndCutscene", "cutsceneName": "Four", "checkableEvent": "Ended"},
      {"type": "SendAnalyticEventOnEndCutscene", "cutsceneName": "Four"},
      {"type": "ActiveOtherObjectsOnEndCutscene", "cutsceneName": "Four", "objectsToActive": [{"ref": "lamp"}]},
      {"type": "ChangeLayerOfObjectOnBeginCutscene", "cutsceneName": "Four", "objectToChangeLayer": {"ref": "shelf"},
       "changeLayerName": "Cutscene"},
      {"type": "ActiveObjectOnBeginCutscene", "cutsceneName": "Nope"}]},
    {"name": "Lamp", "id": "lamp", "active": false},
    {"name": "Shelf", "id": "shelf", "children": [{"name": "Top", "children": [{"name": "Cup"}]}, {"name": "Side"}]}]})");
  Step();  // the reactions that join when they start
  int began = 0, ended = 0;
  // Counts the raises and does not look at the state, since an event achieved twice looks the same
  // as one achieved once.
  listening += events->GetCheckableEvent("Began")->OnAchieve.Add([&] { ++began; });
  listening += events->GetCheckableEvent("Ended")->OnAchieve.Add([&] { ++ended; });

  PlayFour(manager);
  EXPECT_TRUE(At("Lamp").ActiveSelf());
  // Top and Side are direct children of the shelf and change layer. The cup one level deeper and
  // the shelf itself keep layer 0.
  EXPECT_EQ(At("Shelf/Top").Layer(), 12);
  EXPECT_EQ(At("Shelf/Side").Layer(), 12);
  EXPECT_EQ(At("Shelf/Top/Cup").Layer(), 0);  // only direct children
  EXPECT_EQ(At("Shelf").Layer(), 0);
  PlayFour(manager);
  EXPECT_FALSE(At("Lamp").ActiveSelf());  // toggled back
  // On the second play the event is already achieved, so it is not raised again, while the
  // analytics below do report both plays.
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  ASSERT_EQ(analytics->sent.size(), 2u);
  // The name sent is made of "EndCutscene_" and the name of the cutscene.
  EXPECT_EQ(analytics->sent[0].eventName, "EndCutscene_Four");
}

TEST_F(CutsceneReactionsTest, the_audio_listener_is_off_during_each_cutscene_and_on_between_them) {
  auto& manager = Manager();
  SkipOverlay();
  BuildLevel(R"({"objects": [{"name": "Ears", "id": "ears", "components": [{"type": "AudioListener"},
      {"type": "DisableAudiolistenerOnCutscenes", "audioListener": {"ref": "ears"}}]}]})");
  Step();
  auto& ears = *At("Ears").GetComponent<Engine::AudioListener>();
  // Three rounds, so that a reaction which worked for the first cutscene only would be caught.
  for (int i = 0; i < 3; ++i) {
    Engine::Task<> request = manager.PlayCutscene("Four", 0.0f, false, true, {});
    // Checked before any step: the listener is already off when PlayCutscene() returns.
    EXPECT_FALSE(ears.Enabled());
    // Asks the audio side as a whole, not this one component. It is the only listener in the
    // level, so nothing is heard while it is off.
    EXPECT_FALSE(Engine::AudioListener::Hearing());
    StepSeconds(4.5);
    // Makes sure that the cutscene has really ended before the listener is expected to be on
    // again.
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_TRUE(ears.Enabled());
    EXPECT_TRUE(Engine::AudioListener::Hearing());
  }
}

// --- Signals with a value --------------------------------------------------------------------------

TEST_F(CutsceneSceneTest, signals_carry_their_value_to_the_operations_the_receivers_bind) {
  Write("signals/Act.json", R"({"type": "SignalAsset", "name": "ActSignal"})");
  // All three markers send the same signal asset, and just the kind of value differs: an object at
  // 0.5 s, a string at 1.0 s and at 1.5 s. The receiver has to be chosen by that kind alone.
  Write("seq/Signals.json", R"({"type": "TimelineAsset", "duration": 2,
      "signalTracks": [{"name": "Events", "markers": [
        {"time": 0.5, "asset": "signals/Act.json", "value": {"object": "Door"}},
        {"time": 1.0, "asset": "signals/Act.json", "value": "Alarm"},
        {"time": 1.5, "asset": "signals/Act.json", "value": "Alarm"}]}]})");
  // Both receivers sit on the object bound to the "Events" track. The pair for "signals/Line.json"
  // is there as a check: no marker sends that signal, so its operation must not add a failure to
  // the list.
  BuildLevel(R"({"objects": [
    {"name": "Door", "id": "door", "active": false},
    {"name": "Events", "id": "events", "components": [{"type": "CutsceneEventsReceiver"},
      {"type": "SignalReceiverWithGameObject", "signalAssetEventPairs": [
        {"signalAsset": "signals/Act.json", "events": [{"method": "ActiveObject"}]}]},
      {"type": "SignalReceiverWithString", "signalAssetEventPairs": [
        {"signalAsset": "signals/Act.json", "events": [{"method": "AchieveOrFailCheckableEvent"}]},
        {"signalAsset": "signals/Line.json", "events": [{"method": "FailCheckableEvent"}]}]}]},
    {"name": "Director", "components": [{"type": "PlayableDirector", "playableAsset": "seq/Signals.json",
      "timeUpdateMode": "GameTime", "bindings": [{"track": "Events", "object": {"ref": "events"}},
                                                 {"track": "Door", "object": {"ref": "door"}}]}]}]})");
  // Collects achieves and failures in one list, so their order is checked as well as their number.
  std::vector<std::string> heard;
  auto alarm = events->GetCheckableEvent("Alarm");
  listening += alarm->OnAchieve.Add([&] { heard.push_back("achieve"); });
  listening += alarm->OnFail.Add([&] { heard.push_back("fail"); });
  // 0.6 s has passed only the first marker, at 0.5 s. The next step of 1.0 s brings the time to
  // 1.6 s, past both string markers.
  StepSeconds(0.6);
  EXPECT_TRUE(At("Door").ActiveSelf());
  EXPECT_TRUE(heard.empty());  // the object value reached only the object receiver
  StepSeconds(1.0);
  // The same operation runs twice with "Alarm": the first time it achieves the event, the second
  // time it finds it achieved and fails it.
  EXPECT_EQ(heard, (std::vector<std::string>{"achieve", "fail"}));
  EXPECT_FALSE(alarm->Achieved());
}

}  // namespace
}  // namespace Orvalis::Testing
