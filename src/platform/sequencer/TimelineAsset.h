#pragma once
// A sequence a PlayableDirector plays: a duration, signal tracks of markers and activation tracks
// that keep a bound object active between two times. Tracks bind to scene objects by name
// through the director's bindings. Level data:
//   {"type": "TimelineAsset", "duration": 10,
//    "signalTracks": [{"name": "Subtitles", "markers": [{"time": 1.5, "asset": "signals/Show.json", "value": "l1"}]}],
//    "activationTracks": [{"name": "Door", "start": 2, "end": 5, "postPlaybackState": "Inactive"}]}
// A duration of 0 (or none) is the end of the last marker or activation. Markers outside
// [0, duration] are reported and never fire.
#include <memory>
#include <string>
#include <vector>

#include "platform/level/assets/DataAsset.h"
#include "platform/sequencer/SignalEmitter.h"

namespace Engine {

template <class T>
class TypeBuilder;

struct SignalTrack {
  std::string name;
  std::vector<SignalEmitter> markers;

  static void Reflect(TypeBuilder<SignalTrack>& t);
};

enum class PostPlaybackState { LeaveAsIs, Active, Inactive, Revert };

struct ActivationTrack {
  std::string name;
  float start = 0.0f;
  float end = 0.0f;
  PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;

  static void Reflect(TypeBuilder<ActivationTrack>& t);
};

class TimelineAsset final : public DataAsset {
 public:
  struct Marker {
    const SignalEmitter* emitter;
    int track;
  };

  static std::shared_ptr<TimelineAsset> Make(float duration, std::vector<SignalTrack> signalTracks,
                                             std::vector<ActivationTrack> activationTracks = {});

  double duration() const { return effectiveDuration; }
  const std::vector<SignalTrack>& signalTracks() const { return signals; }
  const std::vector<ActivationTrack>& activationTracks() const { return activations; }
  // Every marker of every track, by time (ties in track order).
  const std::vector<Marker>& Markers() const { return markers; }

  void OnLoaded() override;
  static void Reflect(TypeBuilder<TimelineAsset>& t);

 private:
  float authoredDuration = 0.0f;
  std::vector<SignalTrack> signals;
  std::vector<ActivationTrack> activations;
  double effectiveDuration = 0.0;
  std::vector<Marker> markers;
};

}  // namespace Engine
