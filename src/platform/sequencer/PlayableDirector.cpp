/*
 * Plays a timeline by moving a playhead, switching bound objects on or off to match it, then
 * delivering the markers it passed. Play builds the running state (graph) and records the objects'
 * states, Advance moves time, and Stop applies the post-playback states and rewinds. Pause and
 * Resume keep the graph. Signal reactions may call back into the director, so Play, SetTime and
 * Stop change a generation number that tells a marker pass in progress to end.
 */
#include "platform/sequencer/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/sequencer/INotificationReceiver.h"
#include "platform/sequencer/SequencerSystem.h"

namespace Engine {

BRASK_REGISTER_ENUM(DirectorUpdateMode, {{"DSPClock", DirectorUpdateMode::DSPClock},
                                         {"GameTime", DirectorUpdateMode::GameTime},
                                         {"UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime},
                                         {"Manual", DirectorUpdateMode::Manual}});
BRASK_REGISTER_ENUM(DirectorWrapMode, {{"Hold", DirectorWrapMode::Hold},
                                       {"Loop", DirectorWrapMode::Loop},
                                       {"None", DirectorWrapMode::None}});

void DirectorBinding::Reflect(TypeBuilder<DirectorBinding>& t) {
  t.Field("track", &DirectorBinding::track).Field("object", &DirectorBinding::object);
}

void PlayableDirector::Reflect(TypeBuilder<PlayableDirector>& t) {
  t.Field("playableAsset", &PlayableDirector::asset)
      .Field("timeUpdateMode", &PlayableDirector::updateMode)
      .Field("extrapolationMode", &PlayableDirector::wrapMode)
      .Field("playOnAwake", &PlayableDirector::playOnAwakeValue)
      .Field("initialTime", &PlayableDirector::initialTimeValue)
      .Field("bindings", &PlayableDirector::bindings);
}
BRASK_REGISTER_COMPONENT(PlayableDirector);

PlayableDirector::~PlayableDirector() {
  if (system) system->Remove(*this);
}

// Play on awake happens at every enable, not just the first: OnDisable stops the graph, so
// enabling again restarts from the initial time.
void PlayableDirector::OnEnable() {
  if (auto* s = SequencerSystem::Find()) s->Add(*this);
  if (playOnAwakeValue && asset) Play();
}

void PlayableDirector::OnDisable() {
  if (system) system->Remove(*this);
  if (graph) Stop();
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> value) {
  // Stops before the swap, because post-playback states are looked up by the tracks of the old
  // asset.
  if (graph) Stop();
  asset = std::move(value);
}

void PlayableDirector::SetTime(double value) {
  // Changed even when the time stays the same, so a seek from a signal reaction ends the marker
  // pass under way.
  ++generation;
  const double end = duration();
  // NaN and infinities become 0, and 12 on a 10-second timeline becomes 10. Markers jumped over
  // are not delivered.
  playhead = std::clamp(std::isfinite(value) ? value : 0.0, 0.0, end);
  if (graph) ApplyActivation();
}

void PlayableDirector::Play() {
  if (!asset) {
    Debug::LogWarning(fmt::format("PlayableDirector on '{}': Play without a playable asset", Name()));
    return;
  }
  if (playState == PlayState::Playing) return;
  // A paused graph skips this block, so Play then acts like Resume and keeps the playhead and the
  // recorded states.
  if (!graph) {
    ++generation;
    graph = true;
    playhead = std::clamp(initialTimeValue, 0.0, duration());
    // All states are recorded before ApplyActivation changes any, so Revert can restore them.
    // Unbound tracks store 0 to keep the indexes in line with activationTracks.
    activeBefore.clear();
    for (const auto& track : asset->activationTracks()) {
      GameObject* bound = GetGenericBinding(track.name);
      activeBefore.push_back(bound && bound->ActiveSelf() ? 1 : 0);
    }
    ApplyActivation();
  }
  playState = PlayState::Playing;
  played.Raise(*this);
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> value) {
  SetPlayableAsset(std::move(value));
  Play();
}

// Leaves the generation alone: when a reaction pauses, the remaining markers of the current pass
// are still delivered.
void PlayableDirector::Pause() {
  if (playState != PlayState::Playing) return;
  playState = PlayState::Paused;
  paused.Raise(*this);
}

void PlayableDirector::Resume() {
  if (!graph || playState == PlayState::Playing) return;
  playState = PlayState::Playing;
  played.Raise(*this);
}

void PlayableDirector::Stop() {
  if (!graph) return;
  ++generation;
  // Cleared before the post-playback states are applied: if those disable this director, OnDisable
  // finds no graph and does not stop it a second time.
  graph = false;
  playState = PlayState::Paused;
  ApplyPostPlayback();
  playhead = std::clamp(initialTimeValue, 0.0, duration());
  stopped.Raise(*this);
}

// Brings bound objects in line with the current playhead without moving time or delivering
// markers.
void PlayableDirector::Evaluate() {
  if (graph) ApplyActivation();
}

void PlayableDirector::RebindPlayableGraphOutputs() {
  if (graph) ApplyActivation();
}

// While playing, the new object is switched only at the next activation pass.
void PlayableDirector::SetGenericBinding(std::string_view track, GameObject* object) {
  for (auto& b : bindings) {
    if (b.track == track) {
      b.object = object;
      return;
    }
  }
  bindings.push_back({std::string(track), Ref<GameObject>(object)});
}

GameObject* PlayableDirector::GetGenericBinding(std::string_view track) const {
  for (const auto& b : bindings)
    if (b.track == track) return b.object.Get();
  return nullptr;
}

GameObject* PlayableDirector::SignalObject(const SignalEmitter& emitter) const {
  if (emitter.value.kind != SignalValue::Kind::Object) return nullptr;
  return GetGenericBinding(emitter.value.text);
}

void PlayableDirector::Deliver(const TimelineAsset::Marker& marker) {
  const SignalEmitter& emitter = *marker.emitter;
  if (!emitter.asset) return;
  const std::string& trackName = asset->signalTracks()[static_cast<size_t>(marker.track)].name;
  bool boundSet = false;
  // Tells a track that was never bound, which uses the director's own object, from one whose bound
  // object is gone, which notifies no receiver. The event below is raised in both cases.
  for (const auto& b : bindings) boundSet = boundSet || (b.track == trackName && b.object.WasSet());
  GameObject* target = boundSet ? GetGenericBinding(trackName) : &gameObject();
  if (target)
    for (INotificationReceiver* receiver : target->GetComponents<INotificationReceiver>())
      receiver->OnNotify(*this, emitter);
  signalEmitted.Raise(*emitter.asset, emitter);
}

bool PlayableDirector::Fire(double from, double to, bool includeEnd, unsigned start) {
  const auto& markers = asset->Markers();
  for (const auto& marker : markers) {
    const double at = marker.emitter->time;
    if (at < from) continue;
    if (at > to || (at == to && !includeEnd)) break;
    Deliver(marker);
    // A reaction that seeks, stops or swaps the sequence ends this pass.
    if (generation != start || IsDestroyed()) return false;
  }
  return true;
}

void PlayableDirector::Advance(double delta) {
  if (!graph || playState != PlayState::Playing || !asset || delta < 0.0) return;
  // Held for the pass: a reaction may replace the asset.
  std::shared_ptr<TimelineAsset> keep = asset;
  const unsigned start = generation;
  const double end = duration();
  double from = playhead;
  double to = from + delta;
  if (to < end) {
    // The playhead and objects move first, so reactions see the new time. From 4 with a delta of
    // 0.5, they read 4.5 while markers in [4, 4.5) are delivered.
    playhead = to;
    ApplyActivation();
    Fire(from, to, false, start);
    return;
  }
  switch (wrapMode) {
    case DirectorWrapMode::Hold:
      playhead = end;
      ApplyActivation();
      // Includes the end, since no later frame starts before it. Once held there, from equals end
      // and nothing is delivered again, though the state stays Playing.
      if (from < end) Fire(from, end, true, start);
      return;
    case DirectorWrapMode::None:
      playhead = end;
      ApplyActivation();
      // After a reaction that already stopped or sought, Stop must not run on the new state.
      if (!Fire(from, end, from < end, start)) return;
      Stop();
      return;
    case DirectorWrapMode::Loop:
      // Subtracting a zero length would keep the loop below running forever.
      if (end <= 0.0) return;
      // Each pass over the end fires the rest of the loop, then starts over.
      while (to >= end) {
        playhead = end;
        if (!Fire(from, end, false, start)) return;
        // With an end of 10, from 9.5 and a delta of 1, to is 10.5: [9.5, 10) is delivered, then
        // to becomes 0.5 and [0, 0.5) follows. Longer deltas deliver whole loops between.
        to -= end;
        from = 0.0;
      }
      playhead = to;
      ApplyActivation();
      Fire(0.0, to, false, start);
      return;
  }
}

void PlayableDirector::ApplyActivation() {
  if (!asset) return;
  for (const auto& track : asset->activationTracks()) {
    GameObject* bound = GetGenericBinding(track.name);
    if (!bound) continue;
    // The end is exclusive, so of two tracks meeting at 5 only the second is active there. A track
    // ending with the timeline is off while held at the end.
    const bool active = playhead >= track.start && playhead < track.end;
    if (bound->ActiveSelf() != active) bound->SetActive(active);
  }
}

void PlayableDirector::ApplyPostPlayback() {
  if (!asset) return;
  const auto& tracks = asset->activationTracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    GameObject* bound = GetGenericBinding(tracks[i].name);
    if (!bound) continue;
    switch (tracks[i].postPlaybackState) {
      case PostPlaybackState::LeaveAsIs: break;
      case PostPlaybackState::Active: bound->SetActive(true); break;
      case PostPlaybackState::Inactive: bound->SetActive(false); break;
      case PostPlaybackState::Revert:
        // Uses the state recorded at the same index by Play; a track without a record is left
        // alone.
        if (i < activeBefore.size()) bound->SetActive(activeBefore[i] != 0);
        break;
    }
  }
}

}  // namespace Engine
