#pragma once
// A mixer: exposed parameters in decibels by name, and snapshots that it blends to linearly over
// a transition's time, on unscaled time by default (so transitions finish while the game is
// paused) or on game time. Level data: {"type": "AudioMixer", "parameters": [{"name", "value"}],
// "updateMode": "UnscaledTime"}. Unknown parameter names answer false.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/level/assets/DataAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;
class AudioMixerSnapshot;

enum class AudioMixerUpdateMode { Normal, UnscaledTime };

struct AudioMixerParameter {
  std::string name;
  float value = 0.0f;

  static void Reflect(TypeBuilder<AudioMixerParameter>& t);
};

class AudioMixer final : public DataAsset {
 public:
  static std::shared_ptr<AudioMixer> Create(std::string name, std::vector<AudioMixerParameter> parameters);

  bool SetFloat(std::string_view name, float decibels);
  bool GetFloat(std::string_view name, float& decibels) const;
  const std::vector<AudioMixerParameter>& Parameters() const { return parameters; }
  AudioMixerUpdateMode UpdateMode() const { return updateMode; }
  void SetUpdateMode(AudioMixerUpdateMode mode) { updateMode = mode; }

  // A snapshot of this mixer, made in code.
  std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name, std::vector<AudioMixerParameter> values);
  // Among the snapshots made or loaded for it; null when none has the name.
  std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name) const;

  bool InTransition() const { return transitioning; }
  // The snapshot last transitioned to; null before any.
  const AudioMixerSnapshot* CurrentSnapshot() const { return target; }
  // One step of the running transition; answers whether it still runs.
  bool Advance(float scaledDelta, float unscaledDelta);

  static void Reflect(TypeBuilder<AudioMixer>& t);
  void OnLoaded() override;

 private:
  friend class AudioMixerSnapshot;
  void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
  void Attach(const std::shared_ptr<AudioMixerSnapshot>& snapshot);

  struct Blend {
    size_t index;
    float from;
    float to;
  };
  std::vector<AudioMixerParameter> parameters;
  AudioMixerUpdateMode updateMode = AudioMixerUpdateMode::UnscaledTime;
  std::vector<std::weak_ptr<AudioMixerSnapshot>> snapshots;
  std::vector<Blend> blends;
  const AudioMixerSnapshot* target = nullptr;
  float duration = 0.0f, elapsed = 0.0f;
  bool transitioning = false;
};

}  // namespace Engine
