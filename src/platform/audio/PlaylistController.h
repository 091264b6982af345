#pragma once
// Plays the package's playlists on unscaled time, so music goes on while the game is paused.
// Songs advance by themselves, crossfading for the playlist's crossfade time before a song ends;
// a change of playlist crossfades the same way. Registers with the AudioSystem while enabled (the
// package's list of controllers). With `startPlaylistName` set it starts that playlist when it
// starts. Unknown playlist names are reported and change nothing. What is heard goes on the log:
// the playlist and song whenever either changes, and when the music stops.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/audio/Playlist.h"
#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class PlaylistController final : public Component {
 public:
  // Starts the playlist from its first song (crossfading from whatever plays).
  void StartPlaylist(const std::string& name);
  // Switches to the playlist; from its first song, or, without `playFirstClip`, from the song at
  // the index the controller stood on (wrapping).
  void ChangePlaylist(const std::string& name, bool playFirstClip = true);
  // The current playlist again from its first song.
  void RestartPlaylist();
  void StopPlaylist();
  void Pause() { paused = true; }
  void Unpause() { paused = false; }
  void Mute() { muted = true; }
  void Unmute() { muted = false; }
  // Fades the controller's volume (a fraction) over unscaled seconds.
  void FadeToVolume(float volume, float seconds);

  bool IsPlaying() const { return playing; }
  bool IsPaused() const { return paused; }
  bool IsMuted() const { return muted; }
  bool IsCrossfading() const { return outgoing.has_value(); }
  const std::string& PlaylistName() const { return playlist.name; }
  // "" when nothing plays.
  const std::string& CurrentSongName() const;
  const std::string& OutgoingSongName() const;
  int CurrentSongIndex() const { return playing ? current.index : -1; }
  double CurrentSongTime() const { return playing ? current.elapsed : 0.0; }
  bool IsSongPlaying(const std::string& songName) const;
  float PlaylistVolume() const { return volume; }
  void SetPlaylistVolume(float value);
  // Of the current song and of the one fading out: after crossfade, controller, master, mute.
  float CurrentSongVolume() const;
  float OutgoingSongVolume() const;
  // The clips of the current song and of the one fading out; null when none.
  const AudioClip* CurrentSongClip() const { return playing ? current.clip.get() : nullptr; }
  const AudioClip* OutgoingSongClip() const { return outgoing ? outgoing->clip.get() : nullptr; }
  double OutgoingSongTime() const { return outgoing ? outgoing->elapsed : 0.0; }
  // Each start of a song (a restart too) is a new serial of the audio system's; 0 when none plays.
  uint64_t CurrentSongSerial() const { return playing ? current.serial : 0; }
  uint64_t OutgoingSongSerial() const { return outgoing ? outgoing->serial : 0; }

  void Advance(float unscaledDelta);

  static void Reflect(TypeBuilder<PlaylistController>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  struct Voice {
    int index = 0;
    uint64_t serial = 0;
    std::string name;  // its own copy: a changed playlist leaves a fading song its identity
    std::shared_ptr<AudioClip> clip;
    double length = 0.0;
    float songVolume = 1.0f;
    double elapsed = 0.0;
    float fade = 1.0f, fadeFrom = 1.0f, fadeTo = 1.0f, fadeDuration = 0.0f, fadeElapsed = 0.0f;
  };
  void Begin(int index, bool crossfade);
  Voice MakeVoice(int index, float fadeIn) const;
  float VolumeOf(const Voice& v) const;
  static void Fade(Voice& v, float delta);
  void AdvanceSongs(float delta);
  void LogWhatPlays();

  // Authored fields.
  std::string startPlaylistName;
  float playlistVolume = 1.0f;

  Playlist playlist;  // a copy, so reconfiguring the package leaves the playing one intact
  Voice current;
  std::optional<Voice> outgoing;
  float volume = 1.0f;
  float volumeFrom = 1.0f, volumeTo = 1.0f, volumeDuration = 0.0f, volumeElapsed = 0.0f;
  bool volumeFading = false;
  bool playing = false;
  bool paused = false;
  bool muted = false;
  bool registered = false;
  // What the log last said plays.
  bool loggedPlaying = false;
  std::string loggedPlaylist, loggedSong;
};

}  // namespace Engine
