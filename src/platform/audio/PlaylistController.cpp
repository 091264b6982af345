/*
 * Runs music as at most two voices: the current song and one fading out. Starting or changing a
 * playlist copies its settings, then Begin builds the new voice and may hand the old one over to
 * fade. Advance then moves volume, fades and song positions by the given delta and logs the
 * outcome. The getters compute loudness on demand from the voice, controller and master levels, so
 * nothing here pushes volume anywhere.
 */
#include "platform/audio/PlaylistController.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

namespace {
// The song name getters return references, so the empty answer needs storage that outlives the
// call.
const std::string kNone;
}

void PlaylistController::Reflect(TypeBuilder<PlaylistController>& t) {
  t.Field("startPlaylistName", &PlaylistController::startPlaylistName).Names(Engine::NameKind::Playlist)
      .Field("playlistVolume", &PlaylistController::playlistVolume);
}

void PlaylistController::OnEnable() {
  // The flag keeps one enable from registering twice. It stays false when no system is found, so a
  // later enable tries again.
  if (registered) return;
  if (AudioSystem* audio = AudioSystem::Find()) {
    audio->Register(*this);
    registered = true;
  } else {
    Debug::LogWarning(fmt::format("{}: PlaylistController needs a running AudioSystem", Name()));
  }
}

void PlaylistController::OnDisable() {
  if (!registered) return;
  // The system is looked up again because it may already be gone; the flag is cleared either way.
  if (AudioSystem* audio = AudioSystem::Find()) audio->Unregister(*this);
  registered = false;
}

void PlaylistController::Start() {
  if (playlistVolume < 0.0f) {
    Debug::LogWarning(fmt::format("{}: 'playlistVolume' is negative; using 1", Name()));
    playlistVolume = 1.0f;
  }
  // The authored field is only the starting level; fades and setters move the separate live
  // volume.
  volume = playlistVolume;
  if (!startPlaylistName.empty()) StartPlaylist(startPlaylistName);
}

void PlaylistController::StartPlaylist(const std::string& name) { ChangePlaylist(name, true); }

void PlaylistController::ChangePlaylist(const std::string& name, bool playFirstClip) {
  AudioSystem* audio = AudioSystem::Find();
  const Playlist* found = audio ? audio->GetPlaylist(name) : nullptr;
  if (!found) {
    Debug::LogWarning(fmt::format("{}: no playlist named '{}'", Name(), name));
    return;
  }
  if (found->songs.empty()) {
    Debug::LogWarning(fmt::format("{}: playlist '{}' has no songs", Name(), name));
    return;
  }
  // Read before Begin replaces the current voice. A stopped controller counts as standing on song
  // 0.
  const int from = playing ? current.index : 0;
  const bool crossfade = playing && !paused;
  // Must precede Begin, which takes the songs and the crossfade time from this copy. Both early
  // returns above leave the old music untouched.
  playlist = *found;
  // Wrapping keeps the index valid in a shorter list: from song 4 into a playlist of three gives 4
  // % 3 = 1.
  Begin(playFirstClip ? 0 : from % static_cast<int>(playlist.songs.size()), crossfade);
}

void PlaylistController::RestartPlaylist() {
  if (playlist.songs.empty()) return;
  Begin(0, playing);
}

void PlaylistController::StopPlaylist() {
  playing = false;
  outgoing.reset();
}

void PlaylistController::SetPlaylistVolume(float value) {
  // A running fade would overwrite the new value on the next AdvanceSongs.
  volumeFading = false;
  volume = std::max(0.0f, value);
}

void PlaylistController::FadeToVolume(float target, float seconds) {
  target = std::max(0.0f, target);
  // Written as a negated comparison so that NaN also takes the immediate path. AdvanceSongs can
  // then divide by the duration without a zero check.
  if (!(seconds > 0.0f)) {
    SetPlaylistVolume(target);
    return;
  }
  volumeFrom = volume;
  volumeTo = target;
  volumeDuration = seconds;
  volumeElapsed = 0.0f;
  volumeFading = true;
}

// Makes the song at this index current; the index must be valid for the playlist. The paused flag
// is left alone, so a song begun while paused waits for Unpause.
void PlaylistController::Begin(int index, bool crossfade) {
  const float fadeTime = std::max(0.0f, playlist.crossfadeTime);
  if (crossfade && fadeTime > 0.0f) {
    Voice old = current;
    // Fades from the level reached, not from 1: a song only 0.4 faded in goes from 0.4 to 0
    // without a jump. A voice already in outgoing is replaced and cuts off.
    old.fadeFrom = old.fade;
    old.fadeTo = 0.0f;
    old.fadeDuration = fadeTime;
    old.fadeElapsed = 0.0f;
    outgoing = std::move(old);
  } else {
    outgoing.reset();
  }
  current = MakeVoice(index, crossfade ? fadeTime : 0.0f);
  playing = true;
}

PlaylistController::Voice PlaylistController::MakeVoice(int index, float fadeIn) const {
  const PlaylistSong& song = playlist.songs[static_cast<size_t>(index)];
  Voice v;
  v.index = index;
  if (AudioSystem* audio = AudioSystem::Find()) v.serial = audio->NextPlaySerial();
  v.name = song.SongName();
  // A song without a clip has length 0, so the next unpaused AdvanceSongs moves past it or ends
  // the playlist.
  v.length = song.clip ? song.clip->Length() : 0.0;
  v.clip = song.clip;
  v.songVolume = song.volume;
  if (fadeIn > 0.0f) {
    v.fade = v.fadeFrom = 0.0f;
    v.fadeTo = 1.0f;
    v.fadeDuration = fadeIn;
  }
  return v;
}

void PlaylistController::Fade(Voice& v, float delta) {
  // A duration of 0 means no fade is running. The last step sets it back to 0, which AdvanceSongs
  // reads as the sign to drop the outgoing voice.
  if (v.fadeDuration <= 0.0f) return;
  v.fadeElapsed += delta;
  const float t = std::min(1.0f, v.fadeElapsed / v.fadeDuration);
  v.fade = v.fadeFrom + (v.fadeTo - v.fadeFrom) * t;
  if (t >= 1.0f) v.fadeDuration = 0.0f;
}

void PlaylistController::Advance(float delta) {
  // Songs move first so the log names what plays after this step.
  AdvanceSongs(delta);
  LogWhatPlays();
}

void PlaylistController::LogWhatPlays() {
  if (!playing) {
    if (loggedPlaying) Debug::Log("Music: stopped");
    loggedPlaying = false;
    return;
  }
  // Names are compared, not serials, so restarting the same song logs nothing new.
  if (loggedPlaying && playlist.name == loggedPlaylist && current.name == loggedSong) return;
  loggedPlaying = true;
  loggedPlaylist = playlist.name;
  loggedSong = current.name;
  Debug::Log(fmt::format("Music: playlist '{}' plays '{}'", loggedPlaylist, loggedSong));
}

void PlaylistController::AdvanceSongs(float delta) {
  // Comes before the playing and paused check, so a volume fade runs on while the music is held or
  // stopped.
  if (volumeFading) {
    volumeElapsed += delta;
    const float t = std::min(1.0f, volumeElapsed / volumeDuration);
    volume = volumeFrom + (volumeTo - volumeFrom) * t;
    if (t >= 1.0f) volumeFading = false;
  }
  if (!playing || paused) return;
  constexpr double kEpsilon = 1e-5;
  if (outgoing) {
    outgoing->elapsed += delta;
    Fade(*outgoing, delta);
    if (outgoing->fadeDuration <= 0.0f || outgoing->elapsed + kEpsilon >= outgoing->length) outgoing.reset();
  }
  current.elapsed += delta;
  Fade(current, delta);
  const double length = current.length;
  const int count = static_cast<int>(playlist.songs.size());
  const bool hasNext = current.index + 1 < count || playlist.loop;
  // The last song of a playlist that does not loop plays to its full length with no fade-out.
  if (!hasNext) {
    if (current.elapsed + kEpsilon >= length) playing = false;
    return;
  }
  // Capped at the song's length. With length 10 and crossfade 2 the next song starts at 8 seconds;
  // with length 1 the fade is 1 second and starts at once.
  const double fadeTime = std::min<double>(std::max(0.0f, playlist.crossfadeTime), length);
  if (current.elapsed + kEpsilon < length - fadeTime) return;
  // A looping playlist of one song gets index 0 again and crossfades into itself. At most one song
  // change happens per call, and the new voice starts at 0 whatever the overshoot.
  const int next = (current.index + 1) % count;
  if (fadeTime > 0.0) {
    Voice old = std::move(current);
    old.fadeFrom = old.fade;
    old.fadeTo = 0.0f;
    old.fadeDuration = static_cast<float>(fadeTime);
    old.fadeElapsed = 0.0f;
    outgoing = std::move(old);
    current = MakeVoice(next, static_cast<float>(fadeTime));
  } else {
    current = MakeVoice(next, 0.0f);
  }
}

float PlaylistController::VolumeOf(const Voice& v) const {
  if (muted) return 0.0f;
  AudioSystem* audio = AudioSystem::Find();
  const float master = audio ? audio->PlaylistMasterVolume() : 1.0f;
  // The levels multiply: song 0.5, fade 0.5, controller 0.8 and master 1 give 0.2.
  return v.songVolume * v.fade * volume * master;
}

const std::string& PlaylistController::CurrentSongName() const {
  return playing ? current.name : kNone;
}

const std::string& PlaylistController::OutgoingSongName() const {
  return playing && outgoing ? outgoing->name : kNone;
}

bool PlaylistController::IsSongPlaying(const std::string& songName) const {
  return playing && current.name == songName;
}

float PlaylistController::CurrentSongVolume() const { return playing ? VolumeOf(current) : 0.0f; }

float PlaylistController::OutgoingSongVolume() const {
  return playing && outgoing ? VolumeOf(*outgoing) : 0.0f;
}

BRASK_REGISTER_COMPONENT(PlaylistController);

}  // namespace Engine
