#pragma once
// The game's music front over the audio package's first playlist controller: starts a playlist,
// switches pieces, fades, stops, and muffles the music with a mixer snapshot while paused.
#include <string>

#include "platform/core/Event.h"

namespace Orvalis::Game::Audio {

class IMusicController {
 public:
  virtual ~IMusicController() = default;

  // Starts the named playlist, then raises OnPlayMusic.
  virtual void StartPlaylist(const std::string& name) = 0;
  // Switches to the named playlist unless its song already plays; fades to full volume in 2 s.
  virtual void ChangeMusic(const std::string& name) = 0;
  // Volume is a fraction (0 to 1).
  virtual void FadeCurrentMusic(float volume, float seconds) = 0;
  // Stops the playlist, then raises OnStopMusic.
  virtual void StopMusic() = 0;
  // Transitions to the paused and the unpaused snapshot.
  virtual void FilterCurrentMusic(float seconds) = 0;
  virtual void UnFilterCurrentMusic(float seconds) = 0;

  Engine::Event<> OnStopMusic;
  Engine::Event<> OnPlayMusic;
};

}  // namespace Orvalis::Game::Audio
