#pragma once
// Plays a TimelineAsset on its object: the SequencerSystem moves the playhead each frame by the
// game-time delta (GameTime) or the real one (UnscaledGameTime; Manual: only Evaluate and SetTime
// move it). While playing, each marker fires once when the playhead crosses it, in time order,
// to the INotificationReceiver components of its track's bound object (the director's own object
// when unbound) and to signalEmitted. Seeking (SetTime) jumps without firing what it passes; a
// marker at the very time sought fires on the next advance. At the end, wrap mode None stops,
// Hold stays playing at the end, Loop starts over (firing the markers again).
// Stop and disabling return the playhead to initialTime and apply activation tracks' post-playback
// states. Play without an asset is reported and does nothing. Bindings name tracks and the scene
// objects that markers carry as values; both are set per director in the scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/sequencer/TimelineAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;
class GameObject;
class SequencerSystem;

enum class DirectorUpdateMode { DSPClock, GameTime, UnscaledGameTime, Manual };
enum class DirectorWrapMode { Hold, Loop, None };
enum class PlayState { Paused, Playing };

struct DirectorBinding {
  std::string track;
  Ref<GameObject> object;

  static void Reflect(TypeBuilder<DirectorBinding>& t);
};

class PlayableDirector final : public Component {
 public:
  ~PlayableDirector() override;

  const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset; }
  void SetPlayableAsset(std::shared_ptr<TimelineAsset> value);
  DirectorUpdateMode timeUpdateMode() const { return updateMode; }
  void SetTimeUpdateMode(DirectorUpdateMode value) { updateMode = value; }
  DirectorWrapMode extrapolationMode() const { return wrapMode; }
  void SetExtrapolationMode(DirectorWrapMode value) { wrapMode = value; }
  bool playOnAwake() const { return playOnAwakeValue; }
  void SetPlayOnAwake(bool value) { playOnAwakeValue = value; }
  double initialTime() const { return initialTimeValue; }
  void SetInitialTime(double value) { initialTimeValue = value; }

  double time() const { return playhead; }
  // Clamped to [0, duration]; fires nothing.
  void SetTime(double value);
  double duration() const { return asset ? asset->duration() : 0.0; }
  PlayState state() const { return playState; }

  // From initialTime, or on from where a Pause left it.
  void Play();
  void Play(std::shared_ptr<TimelineAsset> value);
  void Pause();
  void Resume();
  void Stop();
  // Applies the playhead's time to the tracks now (activation), without firing markers.
  void Evaluate();
  void RebindPlayableGraphOutputs();

  void SetGenericBinding(std::string_view track, GameObject* object);
  GameObject* GetGenericBinding(std::string_view track) const;
  // The scene object a marker's value names through this director's bindings; null for a value
  // of another kind, an unbound name or a destroyed object.
  GameObject* SignalObject(const SignalEmitter& emitter) const;

  // Moves a playing director's playhead by `delta` seconds (the system calls it).
  void Advance(double delta);

  Event<PlayableDirector&> played;
  Event<PlayableDirector&> paused;
  Event<PlayableDirector&> stopped;
  Event<const SignalAsset&, const SignalEmitter&> signalEmitted;

  static void Reflect(TypeBuilder<PlayableDirector>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SequencerSystem;

  bool Fire(double from, double to, bool includeEnd, unsigned start);
  void Deliver(const TimelineAsset::Marker& marker);
  void ApplyActivation();
  void ApplyPostPlayback();

  // Authored fields.
  std::shared_ptr<TimelineAsset> asset;
  DirectorUpdateMode updateMode = DirectorUpdateMode::GameTime;
  DirectorWrapMode wrapMode = DirectorWrapMode::None;
  bool playOnAwakeValue = true;
  double initialTimeValue = 0.0;
  std::vector<DirectorBinding> bindings;

  double playhead = 0.0;
  PlayState playState = PlayState::Paused;
  bool graph = false;  // started and not stopped
  unsigned generation = 0;
  std::vector<char> activeBefore;  // per activation track, for Revert
  SequencerSystem* system = nullptr;
  int systemIndex = -1;
};

}  // namespace Engine
