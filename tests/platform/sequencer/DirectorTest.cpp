// The sequence director: game or unscaled time, pause and resume, seeking, stopping, wrap modes,
// signals in order to receivers and listeners, activation tracks and the level data.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/sequencer/SequencerSystem.h"
#include "platform/sequencer/SignalReactions.h"
#include "platform/sequencer/SignalReceiver.h"
#include "support/LevelSceneTest.h"

namespace Engine::Testing {
namespace {

// Records what each reaction received, so a test can compare both order and values. The parameter
// type of a method decides how a signal's value reaches it: as text, an object or a number.
struct Subtitles : Component {
  std::vector<std::string> shown;
  void Show(const std::string& line) { shown.push_back(line); }
  // A null object is an expected input: it is what arrives when the signal's value names no bound
  // object.
  void Name(GameObject* object) { shown.push_back(object ? object->Name() : "(none)"); }
  void Count(int n) { shown.push_back("#" + std::to_string(n)); }
  void Fail() { throw std::runtime_error("broken"); }
};
// The lambda is called on the spot, so the reactions are registered during static initialization,
// before the tests run and look them up by name. The bool exists only to give that call a variable
// to initialise.
[[maybe_unused]] const bool registered = [] {
  SignalReactions::Register<Subtitles>("Show", &Subtitles::Show);
  SignalReactions::Register<Subtitles>("Count", &Subtitles::Count);
  SignalReactions::Register<Subtitles>("Fail", &Subtitles::Fail);
  SignalReactions::Register<Subtitles>("Name", &Subtitles::Name);
  return true;
}();

SignalEmitter Marker(float time, std::shared_ptr<SignalAsset> asset, std::string text = {}) {
  SignalEmitter e;
  e.time = time;
  e.asset = std::move(asset);
  // Without text the value keeps its default kind, so the signal carries no text; the end marker
  // is made this way.
  if (!text.empty()) {
    e.value.kind = SignalValue::Kind::Text;
    e.value.text = std::move(text);
  }
  return e;
}

// Puts the recorder, the receiver and the director on one object. A track without a binding
// delivers to the director's own object, so these tests need no bindings to reach `subtitles`.
struct DirectorTest : LevelSceneTest {
  SequencerSystem sequencer{runtime};
  std::shared_ptr<SignalAsset> show = SignalAsset::Make("ShowSubtitleSignal");
  std::shared_ptr<SignalAsset> end = SignalAsset::Make("EndSubtitlesSignal");
  GameObject& cutscene = Create("Cutscene");
  Subtitles& subtitles = cutscene.AddComponent<Subtitles>();
  SignalReceiver& receiver = cutscene.AddComponent<SignalReceiver>();
  PlayableDirector& director = cutscene.AddComponent<PlayableDirector>();
  std::vector<std::string> heard;
  // Hears signals directly from the director, apart from any receiver, as "name:text". Members are
  // destroyed in reverse order, so this subscription goes before the `heard` list that its
  // callback writes to.
  Subscription listening = director.signalEmitted.Add(
      [this](const SignalAsset& asset, const SignalEmitter& e) { heard.push_back(asset.Name() + ":" + e.value.text); });

  // A 2 s sequence: lines at 0, 0.5 and 1, the end signal at 2.
  void UseLines(DirectorWrapMode wrap = DirectorWrapMode::None) {
    // No target is given, so "Show" is looked up on the receiver's own object. `end` gets no
    // reaction, which is why it turns up in `heard` but not in `subtitles.shown`.
    receiver.AddReaction(show, {nullptr, "Show"});
    SignalTrack track;
    track.name = "Subtitles";
    // Listed out of time order on purpose: a test that sees a, b, c shows that delivery follows
    // the marker times and not the list.
    track.markers = {Marker(1.0f, show, "c"), Marker(0.0f, show, "a"), Marker(0.5f, show, "b"), Marker(2.0f, end)};
    director.SetPlayableAsset(TimelineAsset::Make(2.0f, {track}));
    director.SetExtrapolationMode(wrap);
  }
};

TEST_F(DirectorTest, signals_fire_once_in_time_order_as_the_playhead_crosses_them) {
  UseLines();
  director.Play();
  // At 60 frames a second, 29 frames stop just short of the marker at 0.5 s.
  Step(29);  // 0.483 s
  EXPECT_EQ(subtitles.shown, (std::vector<std::string>{"a"}));
  // 61 frames in all, about 1.017 s, which is just past "c" at 1 s and well before the end signal
  // at 2 s.
  Step(32);
  EXPECT_EQ(subtitles.shown, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"ShowSubtitleSignal:a", "ShowSubtitleSignal:b", "ShowSubtitleSignal:c"}));
}

TEST_F(DirectorTest, more_signals_than_frames_all_fire_in_order_within_one_advance) {
  UseLines();
  // In manual mode the playhead moves by the calls to Advance, so one call can cover a span of any
  // length.
  director.SetTimeUpdateMode(DirectorUpdateMode::Manual);
  director.Play();
  // The step is longer than the sequence; all four markers lie within it, and each is delivered
  // once.
  director.Advance(5.0);
  EXPECT_EQ(heard, (std::vector<std::string>{"ShowSubtitleSignal:a", "ShowSubtitleSignal:b", "ShowSubtitleSignal:c",
                                             "EndSubtitlesSignal:"}));
}

TEST_F(DirectorTest, reaching_the_end_without_wrap_fires_the_last_signal_and_stops) {
  UseLines();
  int stops = 0;
  auto s = director.stopped.Add([&](PlayableDirector&) { ++stops; });
  director.Play();
  StepSeconds(2.5);
  EXPECT_EQ(heard.back(), "EndSubtitlesSignal:");
  EXPECT_EQ(director.state(), PlayState::Paused);
  // Stopping at the end puts the playhead back at the initial time, which is 0 here, instead of
  // leaving it at 2.
  EXPECT_EQ(director.time(), 0.0);
  // The last half second runs after the stop, and must not raise the event again.
  EXPECT_EQ(stops, 1);
}

TEST_F(DirectorTest, hold_keeps_playing_at_the_end_and_loop_fires_again) {
  UseLines(DirectorWrapMode::Hold);
  director.Play();
  StepSeconds(3.0);
  EXPECT_EQ(director.state(), PlayState::Playing);
  // The playhead is clamped to the duration: after 3 s it stands at exactly 2.
  EXPECT_EQ(director.time(), 2.0);
  // A full second spent at the end does not repeat the end signal: three lines and one end make
  // four.
  EXPECT_EQ(heard.size(), 4u);
  // Stopping returns the playhead to 0, so the loop part starts from the beginning and not from
  // the held end.
  director.Stop();
  heard.clear();
  director.SetExtrapolationMode(DirectorWrapMode::Loop);
  director.SetTimeUpdateMode(DirectorUpdateMode::Manual);
  director.Play();
  director.Advance(2.6);  // a, b, c, end... the end of the loop is the start of the next: a, b
  // 2.6 s over a 2 s loop is one full pass plus 0.6 s, so "a" and "b" come round again and "c"
  // does not. The marker at exactly 2 s is not heard when looping, because that moment counts as 0
  // of the next pass.
  EXPECT_EQ(heard, (std::vector<std::string>{"ShowSubtitleSignal:a", "ShowSubtitleSignal:b", "ShowSubtitleSignal:c",
                                             "ShowSubtitleSignal:a", "ShowSubtitleSignal:b"}));
  EXPECT_NEAR(director.time(), 0.6, 1e-9);
}

TEST_F(DirectorTest, game_time_stands_still_at_time_scale_zero_and_unscaled_time_plays_on) {
  UseLines();
  GameObject& other = Create("Other");
  PlayableDirector& unscaled = other.AddComponent<PlayableDirector>();
  // Both directors share one asset, yet each keeps its own playhead: 0 and 0.5 after the same 30
  // frames.
  unscaled.SetPlayableAsset(director.playableAsset());
  unscaled.SetTimeUpdateMode(DirectorUpdateMode::UnscaledGameTime);
  director.Play();
  unscaled.Play();
  Time::SetTimeScale(0.0f);
  Step(30);
  EXPECT_EQ(director.time(), 0.0);
  EXPECT_NEAR(unscaled.time(), 0.5, 1e-6);
  // Even the marker at 0 has not fired: Play by itself delivers nothing, and frames that add no
  // time do not either.
  EXPECT_TRUE(subtitles.shown.empty());  // the unscaled one's track is unbound: its own object hears it
}

TEST_F(DirectorTest, pause_holds_the_playhead_and_resume_goes_on_from_it) {
  UseLines();
  std::vector<std::string> events;
  auto a = director.played.Add([&](PlayableDirector&) { events.push_back("played"); });
  auto b = director.paused.Add([&](PlayableDirector&) { events.push_back("paused"); });
  director.Play();
  // 12 frames are 0.2 s. The 60 frames during the pause add nothing, and 18 more after it make 0.5
  // s.
  Step(12);
  director.Pause();
  Step(60);
  EXPECT_NEAR(director.time(), 0.2, 1e-6);
  EXPECT_EQ(director.state(), PlayState::Paused);
  director.Resume();
  Step(18);
  EXPECT_NEAR(director.time(), 0.5, 1e-6);
  // Resuming raises the same event as starting, so a listener to `played` hears both.
  EXPECT_EQ(events, (std::vector<std::string>{"played", "paused", "played"}));
}

TEST_F(DirectorTest, seeking_skips_the_signals_it_jumps_over) {
  UseLines();
  director.Play();
  Step();
  // Jumps from the first frame over "b" at 0.5 and "c" at 1; neither is delivered then or in the
  // frames after.
  director.SetTime(1.5);
  Step(6);
  EXPECT_EQ(subtitles.shown, (std::vector<std::string>{"a"}));
  director.SetTime(99.0);
  // A time beyond the end is clamped to the 2 s duration.
  EXPECT_EQ(director.time(), 2.0);
  director.SetTime(0.25);
  // From 0.25 this runs to 0.75 s. "b" now lies ahead again and is crossed by playing, so it fires
  // even though it was skipped before; "c" at 1 s is not reached.
  Step(30);
  EXPECT_EQ(subtitles.shown, (std::vector<std::string>{"a", "b"}));
}

TEST_F(DirectorTest, stop_returns_to_the_initial_time_and_play_starts_over) {
  UseLines();
  // Playing starts from here, past the marker at 0, which is why "a" is missing from both runs.
  director.SetInitialTime(0.25);
  director.Play();
  // 0.25 s plus 30 frames is 0.75 s, so only "b" is crossed.
  Step(30);
  director.Stop();
  EXPECT_EQ(director.time(), 0.25);
  // A stopped director ignores frames; otherwise "b" and "c" would be added during this second.
  Step(60);
  EXPECT_EQ(subtitles.shown, (std::vector<std::string>{"b"}));
  director.Play();
  // Starting again from 0.25 s, 20 frames reach about 0.583 s and cross "b" a second time.
  Step(20);
  EXPECT_EQ(subtitles.shown, (std::vector<std::string>{"b", "b"}));
}

TEST_F(DirectorTest, a_reaction_that_stops_the_director_ends_the_pass) {
  UseLines();
  auto s = director.signalEmitted.Add([&](const SignalAsset&, const SignalEmitter& e) {
    // Stops the director from inside its own delivery. "c" and the end signal lie in the same 5 s
    // advance, so the pass has to notice the stop between markers and drop them.
    if (e.value.text == "b") director.Stop();
  });
  director.SetTimeUpdateMode(DirectorUpdateMode::Manual);
  director.Play();
  director.Advance(5.0);
  EXPECT_EQ(subtitles.shown, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(director.state(), PlayState::Paused);
}

TEST_F(DirectorTest, a_failing_reaction_is_reported_and_ends_that_signals_delivery) {
  // Has to come before UseLines, because reactions to one signal run in the order they were added.
  receiver.AddReaction(show, {nullptr, "Fail"});
  UseLines();  // "Show" comes after "Fail" in the same entry
  director.Play();
  Step();
  EXPECT_TRUE(log.Contains("a reaction to 'ShowSubtitleSignal' failed: broken")) << log.Text();
  // The exception from "Fail" is caught and logged, and "Show", next in line for the same signal,
  // is skipped.
  EXPECT_TRUE(subtitles.shown.empty());
  EXPECT_EQ(heard.size(), 1u);  // listeners still hear it
}

TEST_F(DirectorTest, play_without_an_asset_is_reported_and_does_nothing) {
  director.Play();
  EXPECT_TRUE(log.Contains("Play without a playable asset"));
  EXPECT_EQ(director.state(), PlayState::Paused);
  // Without an asset the duration reads as 0, so it can be asked for at any time.
  EXPECT_EQ(director.duration(), 0.0);
}

TEST_F(DirectorTest, level_data_binds_tracks_activates_objects_and_reacts_to_signals) {
  // The files are written before Build because the level data refers to them by path.
  Write("signals/Show.json", R"({"type": "SignalAsset", "name": "ShowSubtitleSignal"})");
  // No duration is given here, so it comes from the contents: the activation ends at 1.0 s, later
  // than the last marker at 0.5 s. The markers are again out of time order.
  Write("seq/Intro.json", R"({"type": "TimelineAsset",
      "signalTracks": [{"name": "Lines", "markers": [{"time": 0.5, "asset": "signals/Show.json", "value": 3},
                                                      {"time": 0.25, "asset": "signals/Show.json", "value": "hello"}]}],
      "activationTracks": [{"name": "Door", "start": 0.5, "end": 1.0, "postPlaybackState": "Revert"}]})");
  Build(R"({"objects": [
    {"name": "Door", "id": "door", "active": false},
    {"name": "Subs", "id": "subs", "components": [{"type": "SignalReceiver", "events": [{"signal": "signals/Show.json",
        "reactions": [{"method": "Count"}, {"method": "Nope"}]}]}]},
    {"name": "Intro", "components": [{"type": "PlayableDirector", "playableAsset": "seq/Intro.json",
        "extrapolationMode": "Hold", "bindings": [{"track": "Lines", "object": {"ref": "subs"}},
                                                  {"track": "Door", "object": {"ref": "door"}}]}]}]})");
  // Added after the level is built, and still found by name, so reactions are not tied to a
  // component at load time.
  auto& subs = At("Subs").AddComponent<Subtitles>();
  auto* intro = At("Intro").GetComponent<PlayableDirector>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->state(), PlayState::Playing);  // playOnAwake
  EXPECT_DOUBLE_EQ(intro->duration(), 1.0);
  StepSeconds(0.75);
  // The marker at 0.25 s comes first: its text "hello" reaches the int parameter as 0. The one at
  // 0.5 s brings its number 3.
  EXPECT_EQ(subs.shown, (std::vector<std::string>{"#0", "#3"}));
  // At 0.75 s the playhead is inside the door's span of 0.5 to 1.0 s, so the inactive door is
  // switched on.
  EXPECT_TRUE(At("Door").ActiveSelf());
  EXPECT_TRUE(log.Contains("no component of 'Subs' has the reaction 'Nope'")) << log.Text();
  StepSeconds(0.5);
  // The playhead is held at exactly 1.0 s, the end of the span, and the door is off: the end does
  // not belong to the span.
  EXPECT_FALSE(At("Door").ActiveSelf());
  intro->Play();  // already playing at the held end: nothing
  intro->Stop();
  EXPECT_FALSE(At("Door").ActiveSelf());  // reverted to its state before playing
}

TEST_F(DirectorTest, an_object_value_is_the_object_each_director_binds_to_its_name) {
  Write("signals/Open.json", R"({"type": "SignalAsset", "name": "OpenSignal"})");
  // The first two values name an object instead of holding one, so the shared asset can mean a
  // different object for each director. The third has the same name as plain text, which is not
  // looked up.
  Write("seq/Doors.json", R"({"type": "TimelineAsset", "duration": 1,
      "signalTracks": [{"name": "Doors", "markers": [{"time": 0.25, "asset": "signals/Open.json", "value": {"object": "Door"}},
                                                      {"time": 0.5, "asset": "signals/Open.json", "value": {"object": "Gate"}},
                                                      {"time": 0.75, "asset": "signals/Open.json", "value": "Door"}]}]})");
  // Both directors send the track to "Subs" but bind "Door" to different objects. "Second" does
  // not play on awake, so the first part hears "First" alone.
  Build(R"({"objects": [
    {"name": "Kitchen", "id": "kitchen"}, {"name": "Cellar", "id": "cellar"},
    {"name": "Subs", "id": "subs", "components": [{"type": "SignalReceiver", "events": [{"signal": "signals/Open.json",
        "reactions": [{"method": "Name"}]}]}]},
    {"name": "First", "components": [{"type": "PlayableDirector", "playableAsset": "seq/Doors.json",
        "bindings": [{"track": "Doors", "object": {"ref": "subs"}}, {"track": "Door", "object": {"ref": "kitchen"}}]}]},
    {"name": "Second", "components": [{"type": "PlayableDirector", "playableAsset": "seq/Doors.json", "playOnAwake": false,
        "bindings": [{"track": "Doors", "object": {"ref": "subs"}}, {"track": "Door", "object": {"ref": "cellar"}}]}]}]})");
  auto& subs = At("Subs").AddComponent<Subtitles>();
  StepSeconds(1.1);
  // The unbound "Gate" and the text value carry no object.
  EXPECT_EQ(subs.shown, (std::vector<std::string>{"Kitchen", "(none)", "(none)"}));
  subs.shown.clear();
  At("Second").GetComponent<PlayableDirector>()->Play();
  // 0.3 s crosses only the marker at 0.25 s, so a single entry is expected.
  StepSeconds(0.3);
  EXPECT_EQ(subs.shown, (std::vector<std::string>{"Cellar"}));
}

}  // namespace
}  // namespace Engine::Testing
