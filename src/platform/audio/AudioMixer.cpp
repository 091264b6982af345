/*
 * Keeps the mixer's parameter values and moves them towards a snapshot over time. A transition
 * records one Blend per matching parameter, from its value at that moment to the snapshot's;
 * Advance then writes the interpolated values back into parameters, where GetFloat reads them.
 * AudioSystem calls Advance on the mixers it tracks until the answer is false. Blends refer to
 * parameters by index, so the list must keep its order and size while a transition runs.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

void AudioMixerParameter::Reflect(TypeBuilder<AudioMixerParameter>& t) {
  t.Field("name", &AudioMixerParameter::name).Field("value", &AudioMixerParameter::value);
}

void AudioMixer::Reflect(TypeBuilder<AudioMixer>& t) {
  t.Field("parameters", &AudioMixer::parameters).Field("updateMode", &AudioMixer::updateMode);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, std::vector<AudioMixerParameter> parameters) {
  auto mixer = std::make_shared<AudioMixer>();
  ObjectAccess::SetSelf(*mixer, mixer);
  mixer->SetName(std::move(name));
  mixer->parameters = std::move(parameters);
  mixer->OnLoaded();
  return mixer;
}

void AudioMixer::OnLoaded() {
  for (auto& p : parameters) {
    if (std::isfinite(p.value)) continue;
    Debug::LogWarning(fmt::format("AudioMixer '{}': parameter '{}' is not a number; using 0", Name(), p.name));
    p.value = 0.0f;
  }
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name != name) continue;
    if (!std::isfinite(decibels)) {
      Debug::LogWarning(fmt::format("AudioMixer '{}': '{}' set to a value that is not a number; ignored", Name(), name));
      return false;
    }
    parameters[i].value = decibels;
    // A value set by hand wins over a transition still running.
    blends.erase(std::remove_if(blends.begin(), blends.end(), [i](const Blend& b) { return b.index == i; }),
                 blends.end());
    return true;
  }
  return false;
}

// Leaves decibels as it was when no parameter has the name. With a repeated name the first entry
// counts, as in SetFloat.
bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  for (const auto& p : parameters) {
    if (p.name != name) continue;
    decibels = p.value;
    return true;
  }
  return false;
}

// Kept as a weak pointer because the snapshot itself owns the mixer; strong pointers both ways
// would keep the pair alive for good.
void AudioMixer::Attach(const std::shared_ptr<AudioMixerSnapshot>& snapshot) { snapshots.push_back(snapshot); }

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name, std::vector<AudioMixerParameter> values) {
  auto snapshot = std::make_shared<AudioMixerSnapshot>();
  ObjectAccess::SetSelf(*snapshot, snapshot);
  snapshot->SetName(std::move(name));
  snapshot->mixer = SharedFrom(*this);
  snapshot->parameters = std::move(values);
  snapshot->OnLoaded();
  return snapshot;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) const {
  for (const auto& weak : snapshots)
    if (auto s = weak.lock(); s && s->Name() == name) return s;
  return nullptr;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
  target = &snapshot;
  // Drops a transition still under way. Its parameters stay where they had got to and the new
  // blends start from there, so nothing jumps.
  blends.clear();
  for (const auto& value : snapshot.parameters) {
    auto it = std::find_if(parameters.begin(), parameters.end(),
                           [&](const AudioMixerParameter& p) { return p.name == value.name; });
    if (it == parameters.end()) continue;  // reported when the snapshot loaded
    blends.push_back({static_cast<size_t>(it - parameters.begin()), it->value, value.value});
  }
  duration = seconds;
  elapsed = 0.0f;
  transitioning = true;
  AudioSystem* audio = AudioSystem::Find();
  if (seconds > 0.0f && audio) {
    audio->Track(SharedFrom(*this));
    return;
  }
  if (seconds > 0.0f)
    Debug::LogWarning(fmt::format("AudioMixer '{}': no AudioSystem runs; snapshot '{}' applied at once", Name(),
                                  snapshot.Name()));
  // A zero duration makes Advance take t as 1, so this one call writes the final values and ends
  // the transition.
  duration = 0.0f;
  Advance(0.0f, 0.0f);
}

bool AudioMixer::Advance(float scaledDelta, float unscaledDelta) {
  if (!transitioning) return false;
  elapsed += updateMode == AudioMixerUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta;
  // Capped at 1 so that a long frame cannot overshoot: from 0 to -20 dB over 2 s, 0.5 s gives t =
  // 0.25 and -5 dB, while 2.3 s gives -20 dB.
  const float t = duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f;
  for (const Blend& b : blends) parameters[b.index].value = b.from + (b.to - b.from) * t;
  if (t >= 1.0f) {
    transitioning = false;
    blends.clear();
  }
  return transitioning;
}

BRASK_REGISTER_ASSET(AudioMixer);
BRASK_REGISTER_ENUM(AudioMixerUpdateMode,
                    {{"Normal", AudioMixerUpdateMode::Normal}, {"UnscaledTime", AudioMixerUpdateMode::UnscaledTime}});

}  // namespace Engine
