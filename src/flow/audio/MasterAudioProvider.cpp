/*
 * Carries out the game's audio requests on the audio package and on two optional mixers. Plays go
 * through a guard for empty names or null transforms, then the package, then Answer, which wraps
 * the instance or passes null on. Sounds are paused and muted through the buses listed in
 * soundBuses, music through the package's playlists. Volumes take one of two routes by useMixer:
 * linear levels on the package, or decibels on exposed mixer parameters. Post effects are snapshot
 * transitions, and ads pause the music while they are shown.
 */
#include "flow/audio/MasterAudioProvider.h"

#include <cmath>

#include <fmt/format.h>

#include "flow/audio/GetMixerResult.h"
#include "flow/audio/MasterAudioItemResult.h"
#include "flow/services/ads/IAdsService.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

// Converts a linear volume to decibels between SilenceDecibels and 0. For example 0.5 gives 20 *
// log10(0.5), about -6 dB, and 0.1 gives -20 dB.
float MasterAudioProvider::ToDecibels(float value) {
  // Written as a negated comparison because every comparison with NaN is false; value <= 0 would
  // let NaN through to the logarithm.
  if (!(value > 0.0f)) return SilenceDecibels;  // also NaN
  if (value >= 1.0f) return 0.0f;               // also +infinity
  const float db = 20.0f * std::log10(value);
  // Very small positive values would fall below the floor, as the logarithm has no lower bound.
  return db < SilenceDecibels ? SilenceDecibels : db;
}

namespace {
// The package's linear levels take the same guard: NaN or a negative is silence, above 1 is full.
float Linear(float value) {
  // So -0.2 gives 0, 0.3 stays 0.3 and 1.5 gives 1.
  if (!(value > 0.0f)) return 0.0f;
  return value > 1.0f ? 1.0f : value;
}
}  // namespace

void MasterAudioProvider::Inject(Engine::Resolver& resolver) {
  // The ads service is optional: without one this is null and Start subscribes to nothing.
  ads = resolver.TryResolve<Monetization::Ads::IAdsService>();
}

void MasterAudioProvider::Awake() {
  // A provider stands at the top of the hierarchy, whatever the template nested it in.
  transform().SetParent(nullptr);
  // Only a warning: useMixer stays set, and the volume setters then skip the missing mixer.
  if (useMixer && !sfxMixer)
    Engine::Debug::LogWarning(fmt::format("{}: 'useMixer' is set but 'sfxMixer' is missing", Name()));
  if (useMixer && !musicMixer)
    Engine::Debug::LogWarning(fmt::format("{}: 'useMixer' is set but 'musicMixer' is missing", Name()));
}

void MasterAudioProvider::Start() {
  // Snapshot transitions and parameter changes go on while the game is paused.
  if (sfxMixer) sfxMixer->SetUpdateMode(Engine::AudioMixerUpdateMode::UnscaledTime);
  if (musicMixer) musicMixer->SetUpdateMode(Engine::AudioMixerUpdateMode::UnscaledTime);
  // Runs after Inject has set the service. An ad pauses the playlists alone; the sound buses play
  // on.
  if (ads) {
    onAdStarted = ads->OnAdStarted.Add([this] { PauseMusic(); });
    onAdClosed = ads->OnAdClosed.Add([this] { UnPauseMusic(); });
  }
}

void MasterAudioProvider::OnDestroy() {
  // Both handlers capture this, so they must be gone before the component is.
  onAdStarted.Reset();
  onAdClosed.Reset();
}

// Asked for on each call rather than kept, so no reference to an earlier package is held.
Engine::AudioSystem& MasterAudioProvider::Package() { return Engine::AudioSystem::Current(); }

// Turns the package's answer into the game's. Null has to be caught here, because the
// MasterAudioItemResult constructor throws on it.
std::shared_ptr<IAudioResult> MasterAudioProvider::Answer(std::shared_ptr<Engine::SoundVariation> played) {
  if (!played) return nullptr;
  return std::make_shared<MasterAudioItemResult>(std::move(played));
}

std::shared_ptr<IAudioResult> MasterAudioProvider::PlaySound(const std::string& name, float volume, float pitch,
                                                             float delay) {
  // An empty name counts as no sound: the package is not called and the caller gets null, the same
  // answer as for a play that did not happen.
  if (name.empty()) return nullptr;
  return Answer(Package().PlaySound(name, volume, pitch, delay));
}

// Gives the package no volume, pitch or delay, leaving those to its own defaults.
std::shared_ptr<IAudioResult> MasterAudioProvider::PlaySound(const std::string& name) {
  if (name.empty()) return nullptr;
  return Answer(Package().PlaySound(name));
}

std::shared_ptr<IAudioResult> MasterAudioProvider::Play3DSoundAtTransform(const std::string& name,
                                                                          Engine::Transform* transform, float volume,
                                                                          float pitch, float delay) {
  // The transform is dereferenced for the package call, so null has to be turned away first.
  if (name.empty() || !transform) return nullptr;
  return Answer(Package().PlaySound3DAtTransform(name, *transform, volume, pitch, delay));
}

std::shared_ptr<IAudioResult> MasterAudioProvider::Play3DSoundAtTransform(const std::string& name,
                                                                          Engine::Transform* transform) {
  if (name.empty() || !transform) return nullptr;
  return Answer(Package().PlaySound3DAtTransform(name, *transform));
}

// Same guards and answer as Play3DSoundAtTransform; only the package call differs.
std::shared_ptr<IAudioResult> MasterAudioProvider::Play3DSoundFollowingTransform(const std::string& name,
                                                                                 Engine::Transform* transform,
                                                                                 float volume, float pitch,
                                                                                 float delay) {
  if (name.empty() || !transform) return nullptr;
  return Answer(Package().PlaySound3DFollowTransform(name, *transform, volume, pitch, delay));
}

std::shared_ptr<IAudioResult> MasterAudioProvider::Play3DSoundFollowingTransform(const std::string& name,
                                                                                 Engine::Transform* transform) {
  if (name.empty() || !transform) return nullptr;
  return Answer(Package().PlaySound3DFollowTransform(name, *transform));
}

// Answers null in every case, since no new play results; the caller cannot tell from it whether
// anything was stopped.
std::shared_ptr<IAudioResult> MasterAudioProvider::Stop3DSoundOfTransform(const std::string& name,
                                                                          Engine::Transform* transform) {
  if (!name.empty() && transform) Package().StopSoundGroupOfTransform(name, *transform);
  return nullptr;
}

std::shared_ptr<IAudioResult> MasterAudioProvider::Play3DSoundAtPosition(const std::string& name,
                                                                         glm::vec3 position, float volume,
                                                                         float pitch, float delay) {
  // A position is a plain value, so the name is all there is to check.
  if (name.empty()) return nullptr;
  return Answer(Package().PlaySound3DAtPosition(name, position, volume, pitch, delay));
}

std::shared_ptr<IAudioResult> MasterAudioProvider::Play3DSoundAtPosition(const std::string& name,
                                                                         glm::vec3 position) {
  if (name.empty()) return nullptr;
  return Answer(Package().PlaySound3DAtPosition(name, position));
}

// Each call makes a new wrapper around a raw pointer. The mixer stays owned by this provider's
// field, so a caller should not keep the wrapper longer than the provider lives.
std::shared_ptr<IGetMixer> MasterAudioProvider::GetSfxMixer() {
  if (!sfxMixer) return nullptr;
  return std::make_shared<GetMixerResult>(sfxMixer.get());
}

std::shared_ptr<IGetMixer> MasterAudioProvider::GetMusicMixer() {
  if (!musicMixer) return nullptr;
  return std::make_shared<GetMixerResult>(musicMixer.get());
}

// Reaches only the buses named in soundBuses; a bus left out of the list plays on, and an empty
// list makes this and the three methods below do nothing.
void MasterAudioProvider::PauseSound() {
  for (const std::string& bus : soundBuses) Package().PauseBus(bus);
}

void MasterAudioProvider::UnPauseSound() {
  for (const std::string& bus : soundBuses) Package().UnpauseBus(bus);
}

// Muting and pausing are separate package calls, so undoing one does not request the undoing of
// the other.
void MasterAudioProvider::MuteSound() {
  for (const std::string& bus : soundBuses) Package().MuteBus(bus);
}

void MasterAudioProvider::UnMuteSound() {
  for (const std::string& bus : soundBuses) Package().UnmuteBus(bus);
}

// Music is addressed as all playlists of the package, independent of soundBuses. The ad handlers
// use this same pair, so an ad that closes also resumes music paused for another reason.
void MasterAudioProvider::PauseMusic() { Package().PauseAllPlaylists(); }
void MasterAudioProvider::UnPauseMusic() { Package().UnpauseAllPlaylists(); }
void MasterAudioProvider::MuteMusic() { Package().MuteAllPlaylists(); }
void MasterAudioProvider::UnMuteMusic() { Package().UnmuteAllPlaylists(); }

// The snapshot change is requested before the package is paused. If the snapshot is not set, that
// step only warns and the pause still happens.
void MasterAudioProvider::PauseEverything() {
  SetPausedPostEffects();
  Package().PauseEverything();
}

void MasterAudioProvider::UnpauseEverything() {
  SetNoPausedPostEffects();
  Package().UnpauseEverything();
}

void MasterAudioProvider::StopAll() { Package().StopEverything(); }

void MasterAudioProvider::StopSound(const std::string& name) {
  if (!name.empty()) Package().StopAllOfSoundGroup(name);
}

// Unlike StopSound, lets the group's instances fade over the given seconds.
void MasterAudioProvider::StopSoundWithFade(const std::string& name, float seconds) {
  if (!name.empty()) Package().FadeOutAllOfSoundGroup(name, seconds);
}

void MasterAudioProvider::StopAll3DSoundOfTransform(Engine::Transform* transform) {
  if (transform) Package().StopAllSoundsOfTransform(*transform);
}

// Shared by the four post effect setters. The field name serves only the warning, so it must match
// the name used in Reflect for the message to lead to the right setting.
void MasterAudioProvider::Transition(const std::shared_ptr<Engine::AudioMixerSnapshot>& snapshot, const char* field) {
  if (!snapshot) {
    Engine::Debug::LogWarning(fmt::format("{}: '{}' is not set; the post effects stay as they are", Name(), field));
    return;
  }
  snapshot->TransitionTo(PostEffectsTransitionSeconds);
}

void MasterAudioProvider::SetNormalPostEffects() { Transition(normalPostEffects, "normalPostEffects"); }
void MasterAudioProvider::SetHiddenPostEffects() { Transition(hiddenPostEffects, "hiddenPostEffects"); }
void MasterAudioProvider::SetPausedPostEffects() { Transition(pausedPostEffects, "pausedPostEffects"); }
void MasterAudioProvider::SetNoPausedPostEffects() { Transition(noPausedPostEffects, "noPausedPostEffects"); }

// With 0.5, the package gets the linear 0.5 when useMixer is off, and the mixer parameter gets
// about -6 dB when it is on.
void MasterAudioProvider::SetMusicVolume(float value) {
  if (!useMixer) {
    Package().SetPlaylistMasterVolume(Linear(value));
    return;
  }
  // There is no fallback to the package: with useMixer set and no music mixer the call changes
  // nothing.
  if (musicMixer) musicMixer->SetFloat(mixerMusicVolumeName, ToDecibels(value));
}

void MasterAudioProvider::SetSoundVolume(float value) {
  if (!useMixer) {
    Package().SetMasterVolume(Linear(value));
    return;
  }
  // One level goes to two parameters, because the 2D effects volume is a parameter of the music
  // mixer, not of the effects mixer. Each is written independently, so one missing mixer does not
  // hold back the other.
  const float db = ToDecibels(value);
  if (sfxMixer) sfxMixer->SetFloat(mixerSFXVolumeName, db);
  if (musicMixer) musicMixer->SetFloat(mixer2DSFXVolumeName, db);
}

// The mixer parameter names are data too, so they have to match the parameters exposed by the
// assigned mixers.
void MasterAudioProvider::Reflect(Engine::TypeBuilder<MasterAudioProvider>& t) {
  t.Field("normalPostEffects", &MasterAudioProvider::normalPostEffects)
      .Field("hiddenPostEffects", &MasterAudioProvider::hiddenPostEffects)
      .Field("noPausedPostEffects", &MasterAudioProvider::noPausedPostEffects)
      .Field("pausedPostEffects", &MasterAudioProvider::pausedPostEffects)
      .Field("soundBuses", &MasterAudioProvider::soundBuses)
      .Field("useMixer", &MasterAudioProvider::useMixer)
      .Field("sfxMixer", &MasterAudioProvider::sfxMixer)
      .Field("musicMixer", &MasterAudioProvider::musicMixer)
      .Field("mixerSFXVolumeName", &MasterAudioProvider::mixerSFXVolumeName)
      .Field("mixer2DSFXVolumeName", &MasterAudioProvider::mixer2DSFXVolumeName)
      .Field("mixerMusicVolumeName", &MasterAudioProvider::mixerMusicVolumeName);
}

BRASK_REGISTER_COMPONENT(MasterAudioProvider);

}  // namespace Orvalis::Game::Audio
