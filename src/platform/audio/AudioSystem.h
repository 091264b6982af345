#pragma once
// The headless audio-management package: sound groups, buses, playlists, playlist controllers,
// mixer transitions and custom events. Made with the runtime (one per runtime), it advances
// every playing sound, group and bus fade on game time, and playlists and mixers on unscaled
// time, once per frame. No sound reaches a speaker: everything is observable state.
//
// Configuration comes from the level manifest's "audio" section (see levels/README.md) or from
// code (AddBus, AddSoundGroup, AddPlaylist). Plays with an empty name answer null silently; an
// unknown group is reported and answers null.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioBus.h"
#include "platform/audio/Playlist.h"
#include "platform/audio/SoundGroup.h"
#include "platform/audio/SoundVariation.h"
#include "platform/core/Event.h"
#include "platform/core/Runtime.h"

namespace Engine {

class AudioMixer;
class LevelContext;
class PlaylistController;
class Transform;

struct AudioCustomEvent {
  std::string name;
  glm::vec3 origin{0.0f};
};

class AudioSystem final : public FrameSystem {
 public:
  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current runtime's system; throws std::logic_error when there is none.
  static AudioSystem& Current();
  // Null when there is none.
  static AudioSystem* Find();

  // After the tweens, so a tweened transform is where its following sounds report.
  int Order() const override { return -50; }
  void FrameUpdate() override;
  // One pass with these deltas (FrameUpdate passes the frame's).
  void Update(float scaledDelta, float unscaledDelta);

  // Configuration. A later entry of a taken name replaces the earlier one (reported).
  void AddBus(AudioBusSettings settings);
  void AddSoundGroup(SoundGroupSettings settings);
  void AddPlaylist(PlaylistSettings settings);
  // Reads an "audio" section; `level` loads the clip assets it names. Bad entries are reported
  // naming `label` and skipped. Replaces nothing it does not name.
  void Configure(const nlohmann::json& section, std::string_view label, LevelContext* level);
  // Stops every sound and forgets every group, bus and playlist.
  void Clear();

  SoundGroup* GetGroup(std::string_view name) const;
  AudioBus* GetBus(std::string_view name) const;
  const Playlist* GetPlaylist(std::string_view name) const;
  // The bus the group is routed to; null for an unknown group or an unrouted one.
  AudioBus* BusOfGroup(std::string_view groupName) const;

  // Plays. Volume is a fraction of the take's volume; a pitch replaces the take's own.
  std::shared_ptr<SoundVariation> PlaySound(std::string_view group, float volume = 1.0f,
                                            std::optional<float> pitch = std::nullopt, float delay = 0.0f);
  std::shared_ptr<SoundVariation> PlaySound3DAtPosition(std::string_view group, glm::vec3 position,
                                                        float volume = 1.0f, std::optional<float> pitch = std::nullopt,
                                                        float delay = 0.0f);
  // Stays where the transform was; per-transform stops still find it.
  std::shared_ptr<SoundVariation> PlaySound3DAtTransform(std::string_view group, Transform& transform,
                                                         float volume = 1.0f, std::optional<float> pitch = std::nullopt,
                                                         float delay = 0.0f);
  std::shared_ptr<SoundVariation> PlaySound3DFollowTransform(std::string_view group, Transform& transform,
                                                             float volume = 1.0f,
                                                             std::optional<float> pitch = std::nullopt,
                                                             float delay = 0.0f);

  // Stops and fades.
  void StopAllOfSoundGroup(std::string_view group);
  void FadeOutAllOfSoundGroup(std::string_view group, float seconds);
  void FadeSoundGroupToVolume(std::string_view group, float volume, float seconds);
  void StopAllSoundsOfTransform(const Transform& transform);
  void StopSoundGroupOfTransform(std::string_view group, const Transform& transform);
  // Every sound, and every playlist controller.
  void StopEverything();
  // Holds every sound and playlist where it is, and resumes them.
  void PauseEverything();
  void UnpauseEverything();
  bool EverythingPaused() const { return pausedEverything; }

  // Buses by name; unknown names are reported and change nothing.
  void PauseBus(std::string_view bus);
  void UnpauseBus(std::string_view bus);
  void MuteBus(std::string_view bus);
  void UnmuteBus(std::string_view bus);
  void FadeBusToVolume(std::string_view bus, float volume, float seconds);

  // Master levels (linear, 0 to 1): of every sound, and of every playlist.
  float MasterVolume() const { return masterVolume; }
  void SetMasterVolume(float value);
  float PlaylistMasterVolume() const { return playlistMasterVolume; }
  void SetPlaylistMasterVolume(float value);

  // Playlist controllers in the order they were enabled.
  const std::vector<PlaylistController*>& PlaylistControllers() const { return controllers; }
  PlaylistController* FirstPlaylistController() const { return controllers.empty() ? nullptr : controllers.front(); }
  void MuteAllPlaylists();
  void UnmuteAllPlaylists();
  void PauseAllPlaylists();
  void UnpauseAllPlaylists();

  // Custom events: kept in order of firing, and raised.
  void FireCustomEvent(std::string_view name, glm::vec3 origin = glm::vec3(0.0f));
  const std::vector<AudioCustomEvent>& FiredCustomEvents() const { return firedEvents; }
  Event<const AudioCustomEvent&> OnCustomEvent;

  // Sounds that are playing (waiting out a delay included), in play order.
  const std::vector<std::shared_ptr<SoundVariation>>& PlayingSounds() const { return playing; }
  size_t PlayingCount(std::string_view group = {}) const;
  // A number that no sound or song played before in this system had: what the sound output keys
  // its voices by, since a stopped sound's memory is reused at once by the next one.
  uint64_t NextPlaySerial() { return nextPlaySerial++; }

 private:
  friend class PlaylistController;
  friend class AudioMixer;
  friend class SoundVariation;
  void Register(PlaylistController& controller);
  void Unregister(PlaylistController& controller);
  void Track(const std::shared_ptr<AudioMixer>& mixer);
  std::shared_ptr<SoundVariation> Play(std::string_view group, SoundVariation::Placement placement,
                                       glm::vec3 position, Transform* transform, float volume,
                                       std::optional<float> pitch, float delay);
  template <class Pred>
  void StopWhere(Pred&& pred);
  void Compact();

  Runtime& runtime;
  std::unordered_map<std::string, std::unique_ptr<SoundGroup>> groups;
  std::unordered_map<std::string, std::unique_ptr<AudioBus>> buses;
  std::unordered_map<std::string, Playlist> playlists;
  std::vector<std::shared_ptr<SoundVariation>> playing;
  std::vector<PlaylistController*> controllers;
  std::vector<std::weak_ptr<AudioMixer>> mixers;  // with a transition in progress
  std::vector<AudioCustomEvent> firedEvents;
  float masterVolume = 1.0f;
  float playlistMasterVolume = 1.0f;
  bool pausedEverything = false;
  uint64_t nextPlaySerial = 1;
};

}  // namespace Engine
