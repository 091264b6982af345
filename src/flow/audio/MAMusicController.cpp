/*
 * Passes music requests to the audio package's first playlist controller and the paused filter to
 * two mixer snapshots. Controller looks the playlist controller up anew for every operation, so
 * nothing is cached between scenes. Starting and stopping raise their events after the request has
 * been made, while the two filter methods need no playlist controller at all.
 */
#include "flow/audio/MAMusicController.h"

#include <fmt/format.h>

#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PlaylistController.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

// Answers null, after a warning naming the operation, when there is no package or it has no
// playlist controller; callers must test the result.
Engine::PlaylistController* MAMusicController::Controller(const char* operation) const {
  Engine::AudioSystem* package = Engine::AudioSystem::Find();
  Engine::PlaylistController* controller = package ? package->FirstPlaylistController() : nullptr;
  if (!controller)
    Engine::Debug::LogWarning(
        fmt::format("{}: {} needs a playlist controller in the scenes; none plays", gameObject().Name(), operation));
  return controller;
}

void MAMusicController::StartPlaylist(const std::string& name) {
  if (Engine::PlaylistController* controller = Controller("StartPlaylist")) controller->StartPlaylist(name);
  OnPlayMusic.Raise();
}

void MAMusicController::ChangeMusic(const std::string& name) {
  Engine::PlaylistController* controller = Controller("ChangeMusic");
  if (!controller) return;
  // The same name is tested as a song and then used as a playlist, so the check works where both
  // share a name.
  if (!controller->IsSongPlaying(name)) {
    controller->ChangePlaylist(name, true);
    // An unknown name leaves the playlist as it was; restarting it would start the old piece over.
    if (controller->PlaylistName() == name) controller->RestartPlaylist();
  }
  // Also runs when the song already plays, which brings back music that was faded down earlier.
  FadeCurrentMusic(1.0f, 2.0f);
}

void MAMusicController::FadeCurrentMusic(float volume, float seconds) {
  if (Engine::PlaylistController* controller = Controller("FadeCurrentMusic")) controller->FadeToVolume(volume, seconds);
}

void MAMusicController::StopMusic() {
  if (Engine::PlaylistController* controller = Controller("StopMusic")) controller->StopPlaylist();
  OnStopMusic.Raise();
}

void MAMusicController::FilterCurrentMusic(float seconds) {
  // A snapshot that is not set makes this a silent no-op.
  if (pausedSnapshot) pausedSnapshot->TransitionTo(seconds);
}

void MAMusicController::UnFilterCurrentMusic(float seconds) {
  if (unPausedSnapshot) unPausedSnapshot->TransitionTo(seconds);
}

void MAMusicController::Reflect(Engine::TypeBuilder<MAMusicController>& t) {
  t.Field("pausedSnapshot", &MAMusicController::pausedSnapshot)
      .Field("unPausedSnapshot", &MAMusicController::unPausedSnapshot);
}

BRASK_REGISTER_COMPONENT(MAMusicController);

}  // namespace Orvalis::Game::Audio
