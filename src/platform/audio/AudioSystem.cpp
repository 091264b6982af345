/*
 * Runs the game's sounds: it holds the buses, sound groups and playlists by name and the list of
 * plays in progress. Configure or the Add methods fill the maps, Play turns a variation of a group
 * into an entry of the playing list, and Update advances the entries. A play that has ended keeps
 * its place with a false flag until Compact drops it, so the list is not changed while it is
 * walked. Plays point at their group without owning it, so they must leave the list before the
 * group goes. Playlist controllers and mixers are only registered here to be stepped.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/PlaylistController.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelManifest.h"
#include "platform/reflection/ReadContext.h"
#include "platform/reflection/TypeBuilder.h"

namespace Engine {

AudioSystem::AudioSystem(Runtime& owner) : runtime(owner) {
  if (runtime.FindSystem<AudioSystem>()) throw std::logic_error("AudioSystem: the runtime already has one");
  playing.reserve(256);
  mixers.reserve(8);
  runtime.AddSystem(*this);
}

AudioSystem::~AudioSystem() {
  // Callers may still hold these plays through their shared pointers, so each is marked as ended
  // before the system goes.
  for (auto& s : playing) s->playing = false;
  runtime.RemoveSystem(*this);
}

AudioSystem* AudioSystem::Find() { return Runtime::HasCurrent() ? Runtime::Current().FindSystem<AudioSystem>() : nullptr; }

AudioSystem& AudioSystem::Current() {
  AudioSystem* system = Find();
  if (!system) throw std::logic_error("No AudioSystem is running: audio needs an AudioSystem made with the Runtime");
  return *system;
}

void AudioSystem::FrameUpdate() {
  const TimeState& clock = runtime.Clock();
  Update(clock.deltaTime, clock.unscaledDeltaTime);
}

// The volume ramps of buses and groups move on even while everything is paused; that flag holds
// only the sounds in the playing list. Playlists run on unscaled time, and a mixer picks one of
// the two deltas by its update mode.
void AudioSystem::Update(float scaledDelta, float unscaledDelta) {
  for (auto& [name, bus] : buses) bus->Advance(scaledDelta);
  for (auto& [name, group] : groups) group->Advance(scaledDelta);
  if (!pausedEverything) {
    for (auto& sound : playing) {
      const std::string& busName = sound->group->BusName();
      if (!busName.empty()) {
        auto it = buses.find(busName);  // by the stored name: no temporary string per sound
        // A group whose bus is unknown is treated as having none, so its sounds run on.
        if (it != buses.end() && it->second->IsPaused()) continue;
      }
      sound->Advance(scaledDelta);
    }
  }
  Compact();
  for (PlaylistController* c : controllers) c->Advance(unscaledDelta);
  // A mixer whose transition has ended is released here, and the erase below drops it together
  // with those destroyed meanwhile. Its next timed transition tracks it again.
  for (auto& weak : mixers)
    if (auto mixer = weak.lock(); mixer && !mixer->Advance(scaledDelta, unscaledDelta)) weak.reset();
  mixers.erase(std::remove_if(mixers.begin(), mixers.end(), [](const auto& w) { return w.expired(); }), mixers.end());
}

void AudioSystem::Compact() {
  playing.erase(std::remove_if(playing.begin(), playing.end(), [](const auto& s) { return !s->playing; }),
                playing.end());
}

// ---------------------------------------------------------------------------------------------
// Configuration

void AudioSystem::AddBus(AudioBusSettings settings) {
  if (settings.name.empty()) {
    Debug::LogWarning("Audio: a bus without a name; skipped");
    return;
  }
  if (!(settings.volume >= 0.0f)) {
    Debug::LogWarning(fmt::format("Audio: bus '{}' 'volume' must be 0 or more; using 1", settings.name));
    settings.volume = 1.0f;
  }
  if (buses.count(settings.name)) Debug::LogWarning(fmt::format("Audio: bus '{}' is defined twice; the later one is kept", settings.name));
  std::string name = settings.name;
  // Replacing a bus needs no stopping of sounds: Update finds the bus by name each time, so plays
  // already running go on under the new one.
  buses[name] = std::make_unique<AudioBus>(std::move(settings));
}

void AudioSystem::AddSoundGroup(SoundGroupSettings settings) {
  if (settings.name.empty()) {
    Debug::LogWarning("Audio: a sound group without a name; skipped");
    return;
  }
  // Only warned about, since the bus is looked up by name at each use and may still be added
  // later.
  if (!settings.bus.empty() && !buses.count(settings.bus))
    Debug::LogWarning(fmt::format("Audio: sound group '{}' names no known bus '{}'", settings.name, settings.bus));
  std::string name = settings.name;
  if (groups.count(name)) {
    Debug::LogWarning(fmt::format("Audio: sound group '{}' is defined twice; the later one is kept", name));
    // Ends the plays that point at the old group and drops them before the assignment below
    // destroys it; otherwise the next Update would read a dead group.
    StopAllOfSoundGroup(name);
    Compact();
  }
  groups[name] = std::make_unique<SoundGroup>(std::move(settings), "Audio");
}

void AudioSystem::AddPlaylist(PlaylistSettings settings) {
  if (settings.name.empty()) {
    Debug::LogWarning("Audio: a playlist without a name; skipped");
    return;
  }
  if (!(settings.crossfadeTime >= 0.0f)) {
    Debug::LogWarning(fmt::format("Audio: playlist '{}' 'crossfadeTime' must be 0 or more; using 1", settings.name));
    settings.crossfadeTime = 1.0f;
  }
  auto& songs = settings.songs;
  const size_t before = songs.size();
  // Removing entries shifts the rest, so positions in the stored playlist may differ from those in
  // the level data: when the second of three songs has no clip, the third moves from index 2 to 1.
  songs.erase(std::remove_if(songs.begin(), songs.end(), [](const PlaylistSong& s) { return !s.clip; }), songs.end());
  if (songs.size() != before)
    Debug::LogWarning(fmt::format("Audio: playlist '{}' has songs without a clip; skipped", settings.name));
  std::string name = settings.name;
  playlists[name] = std::move(settings);
}

void AudioSystem::Configure(const nlohmann::json& section, std::string_view label, LevelContext* level) {
  if (section.is_null()) return;
  ReadContext context;
  context.file = std::string(label);
  context.level = level;
  if (!section.is_object()) {
    context.Warn("'audio' must be an object; ignored");
    return;
  }
  // nlohmann::json keeps object keys sorted by default, so "buses" comes before "groups" whatever
  // order the file has, and AddSoundGroup can already find the buses that the groups name.
  for (const auto& [key, value] : section.items()) {
    auto field = context.Field(key);
    if (key == "masterVolume" || key == "playlistMasterVolume") {
      // A bad value costs only its own key: the volume keeps what it had and the rest of the
      // section is still read.
      if (!value.is_number() || value.get<float>() < 0.0f) {
        context.Warn("must be a number of 0 or more; ignored");
        continue;
      }
      if (key == "masterVolume") SetMasterVolume(value.get<float>());
      else SetPlaylistMasterVolume(value.get<float>());
    } else if (key == "buses") {
      std::vector<AudioBusSettings> list;
      if (FieldCodec<std::vector<AudioBusSettings>>::Read(value, list, context))
        for (auto& b : list) AddBus(std::move(b));
    } else if (key == "groups") {
      std::vector<SoundGroupSettings> list;
      if (FieldCodec<std::vector<SoundGroupSettings>>::Read(value, list, context))
        for (auto& g : list) AddSoundGroup(std::move(g));
    } else if (key == "playlists") {
      std::vector<PlaylistSettings> list;
      if (FieldCodec<std::vector<PlaylistSettings>>::Read(value, list, context))
        for (auto& p : list) AddPlaylist(std::move(p));
    } else {
      context.Warn("is not an audio setting; skipped");
    }
  }
}

// Plays go first because they point at their groups. Registered controllers, tracked mixers, the
// master volumes and the pause flag stay as they are.
void AudioSystem::Clear() {
  for (auto& s : playing) s->playing = false;
  playing.clear();
  groups.clear();
  buses.clear();
  playlists.clear();
}

namespace {
// The constant exists only for its initializer, which registers the section at program start. The
// running system is looked up inside the callback, when a section is handled, as none need exist
// yet at registration.
[[maybe_unused]] const bool audioSectionRegistered = [] {
  LevelManifest::RegisterSection("audio", [](const nlohmann::json& section, const LevelContext& level) {
    const std::string label = (level.Folder() / "level.json").generic_string();
    if (AudioSystem* audio = AudioSystem::Find()) audio->Configure(section, label, const_cast<LevelContext*>(&level));
    else if (!section.is_null()) Debug::LogWarning(fmt::format("{}: 'audio' needs a running AudioSystem; ignored", label));
  });
  return true;
}();
}  // namespace

// The result belongs to the map and dies when the group is defined again or Clear runs, so it must
// not be kept across either.
SoundGroup* AudioSystem::GetGroup(std::string_view name) const {
  auto it = groups.find(std::string(name));
  return it == groups.end() ? nullptr : it->second.get();
}

AudioBus* AudioSystem::GetBus(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = buses.find(std::string(name));
  return it == buses.end() ? nullptr : it->second.get();
}

const Playlist* AudioSystem::GetPlaylist(std::string_view name) const {
  auto it = playlists.find(std::string(name));
  return it == playlists.end() ? nullptr : &it->second;
}

AudioBus* AudioSystem::BusOfGroup(std::string_view groupName) const {
  SoundGroup* group = GetGroup(groupName);
  return group ? GetBus(group->BusName()) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Plays

std::shared_ptr<SoundVariation> AudioSystem::Play(std::string_view groupName, SoundVariation::Placement placement,
                                                  glm::vec3 position, Transform* transform, float volume,
                                                  std::optional<float> pitch, float delay) {
  if (groupName.empty()) return nullptr;
  SoundGroup* group = GetGroup(groupName);
  if (!group) {
    Debug::LogWarning(fmt::format("Audio: no sound group named '{}'", groupName));
    return nullptr;
  }
  const int index = group->PickVariation();
  if (index < 0) {
    Debug::LogWarning(fmt::format("Audio: sound group '{}' has no variation to play", groupName));
    return nullptr;
  }
  const SoundVariationSettings& take = group->Variations()[static_cast<size_t>(index)];
  // A pitch of 0 would divide the clip's length by zero below, and a negative one would give a
  // negative length. NaN is caught too because the test is negated.
  if (pitch && !(*pitch > 0.0f)) {
    Debug::LogWarning(fmt::format("Audio: pitch {} for '{}' is not positive; using the variation's", *pitch, groupName));
    pitch.reset();
  }
  // With a negative or NaN volume the sound is still created and runs silently; a delay of that
  // kind counts as 0, which leaves the variation's own delay.
  if (!(volume >= 0.0f)) volume = 0.0f;
  if (!(delay >= 0.0f)) delay = 0.0f;
  auto sound = std::make_shared<SoundVariation>();
  sound->system = this;
  sound->serial = NextPlaySerial();
  sound->group = group;
  sound->clip = take.clip;
  sound->variationIndex = index;
  sound->placement = placement;
  sound->position = transform ? transform->Position() : position;
  sound->transform = transform;
  sound->pitch = pitch.value_or(take.pitch);
  sound->delayLeft = static_cast<double>(take.delay) + delay;
  // A loop gets an infinite length, so time alone cannot bring it to its end. Otherwise the pitch
  // shortens or stretches the clip: 3 s at pitch 1.5 last 2 s.
  sound->length = group->Loop() ? std::numeric_limits<double>::infinity()
                                : static_cast<double>(take.clip->Length()) / sound->pitch;
  // The variation's volume and the caller's multiply: 0.8 and 0.5 start the ramp at 0.4.
  sound->ramp = VolumeRamp(take.volume * volume);
  playing.push_back(sound);
  return sound;
}

std::shared_ptr<SoundVariation> AudioSystem::PlaySound(std::string_view group, float volume, std::optional<float> pitch,
                                                       float delay) {
  return Play(group, SoundVariation::Placement::TwoD, glm::vec3(0.0f), nullptr, volume, pitch, delay);
}

std::shared_ptr<SoundVariation> AudioSystem::PlaySound3DAtPosition(std::string_view group, glm::vec3 position,
                                                                   float volume, std::optional<float> pitch,
                                                                   float delay) {
  return Play(group, SoundVariation::Placement::AtPosition, position, nullptr, volume, pitch, delay);
}

std::shared_ptr<SoundVariation> AudioSystem::PlaySound3DAtTransform(std::string_view group, Transform& transform,
                                                                    float volume, std::optional<float> pitch,
                                                                    float delay) {
  return Play(group, SoundVariation::Placement::AtTransform, glm::vec3(0.0f), &transform, volume, pitch, delay);
}

std::shared_ptr<SoundVariation> AudioSystem::PlaySound3DFollowTransform(std::string_view group, Transform& transform,
                                                                        float volume, std::optional<float> pitch,
                                                                        float delay) {
  return Play(group, SoundVariation::Placement::FollowingTransform, glm::vec3(0.0f), &transform, volume, pitch, delay);
}

// ---------------------------------------------------------------------------------------------
// Stops, fades, buses

template <class Pred>
void AudioSystem::StopWhere(Pred&& pred) {
  for (auto& s : playing)
    if (s->playing && pred(*s)) s->Stop();
  Compact();
}

void AudioSystem::StopAllOfSoundGroup(std::string_view group) {
  StopWhere([&](const SoundVariation& s) { return s.GroupName() == group; });
}

void AudioSystem::FadeOutAllOfSoundGroup(std::string_view group, float seconds) {
  for (auto& s : playing)
    if (s->playing && s->GroupName() == group) s->FadeOutNow(seconds);
  // Removes only plays that have already ended; those still fading stay in the list and go on
  // being advanced.
  Compact();
}

void AudioSystem::FadeSoundGroupToVolume(std::string_view name, float volume, float seconds) {
  if (SoundGroup* group = GetGroup(name)) group->FadeToVolume(volume, seconds);
  else Debug::LogWarning(fmt::format("Audio: no sound group named '{}'", name));
}

void AudioSystem::StopAllSoundsOfTransform(const Transform& transform) {
  StopWhere([&](const SoundVariation& s) { return s.AttachedTransform() == &transform; });
}

void AudioSystem::StopSoundGroupOfTransform(std::string_view group, const Transform& transform) {
  StopWhere([&](const SoundVariation& s) { return s.AttachedTransform() == &transform && s.GroupName() == group; });
}

void AudioSystem::StopEverything() {
  StopWhere([](const SoundVariation&) { return true; });
  for (PlaylistController* c : controllers) c->StopPlaylist();
}

void AudioSystem::PauseEverything() {
  // For sounds this flag is enough: Update skips the whole list, so plays started meanwhile wait
  // as well. Playlists are advanced regardless of it and must be paused through their controllers.
  pausedEverything = true;
  PauseAllPlaylists();
}

void AudioSystem::UnpauseEverything() {
  pausedEverything = false;
  // Reaches each registered controller, including one that was paused singly before, while buses
  // paused by name stay paused.
  UnpauseAllPlaylists();
}

namespace {
AudioBus* BusOrReport(const AudioSystem& audio, std::string_view name) {
  AudioBus* bus = audio.GetBus(name);
  if (!bus) Debug::LogWarning(fmt::format("Audio: no bus named '{}'", name));
  return bus;
}
}  // namespace

void AudioSystem::PauseBus(std::string_view name) {
  if (AudioBus* bus = BusOrReport(*this, name)) bus->Pause();
}
void AudioSystem::UnpauseBus(std::string_view name) {
  if (AudioBus* bus = BusOrReport(*this, name)) bus->Unpause();
}
void AudioSystem::MuteBus(std::string_view name) {
  if (AudioBus* bus = BusOrReport(*this, name)) bus->Mute();
}
void AudioSystem::UnmuteBus(std::string_view name) {
  if (AudioBus* bus = BusOrReport(*this, name)) bus->Unmute();
}
void AudioSystem::FadeBusToVolume(std::string_view name, float volume, float seconds) {
  if (AudioBus* bus = BusOrReport(*this, name)) bus->FadeToVolume(volume, seconds);
}

void AudioSystem::SetMasterVolume(float value) { masterVolume = std::clamp(value, 0.0f, 1.0f); }
void AudioSystem::SetPlaylistMasterVolume(float value) { playlistMasterVolume = std::clamp(value, 0.0f, 1.0f); }

void AudioSystem::MuteAllPlaylists() {
  for (auto* c : controllers) c->Mute();
}
void AudioSystem::UnmuteAllPlaylists() {
  for (auto* c : controllers) c->Unmute();
}
void AudioSystem::PauseAllPlaylists() {
  for (auto* c : controllers) c->Pause();
}
void AudioSystem::UnpauseAllPlaylists() {
  for (auto* c : controllers) c->Unpause();
}

void AudioSystem::Register(PlaylistController& c) {
  // Listed twice, a controller would be advanced twice per update. The pointer is not owned, so a
  // controller must unregister before it is destroyed.
  if (std::find(controllers.begin(), controllers.end(), &c) == controllers.end()) controllers.push_back(&c);
}
void AudioSystem::Unregister(PlaylistController& c) {
  controllers.erase(std::remove(controllers.begin(), controllers.end(), &c), controllers.end());
}

void AudioSystem::Track(const std::shared_ptr<AudioMixer>& mixer) {
  // A mixer that starts another transition midway is listed already. A second entry would step it
  // twice per update, and a 2 s transition would end after 1 s.
  for (auto& w : mixers)
    if (w.lock() == mixer) return;
  mixers.push_back(mixer);
}

void AudioSystem::FireCustomEvent(std::string_view name, glm::vec3 origin) {
  if (name.empty()) {
    Debug::LogWarning("Audio: a custom event without a name; ignored");
    return;
  }
  firedEvents.push_back({std::string(name), origin});
  // Copied out of the list, since a handler may fire another event and the growing list could move
  // the entry being passed.
  const AudioCustomEvent fired = firedEvents.back();
  OnCustomEvent.Raise(fired);
}

size_t AudioSystem::PlayingCount(std::string_view group) const {
  return static_cast<size_t>(std::count_if(playing.begin(), playing.end(), [&](const auto& s) {
    // The flag is checked because a play that has ended may stay listed until the next Compact. An
    // empty group name counts the running plays of all groups.
    return s->playing && (group.empty() || s->GroupName() == group);
  }));
}

}  // namespace Engine
