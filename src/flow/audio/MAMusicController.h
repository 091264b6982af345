#pragma once
// The music front over the audio package: every operation addresses the package's first playlist
// controller. Without one the operation only writes a warning (the events are still raised).
// Pausing muffles the music by a transition to `pausedSnapshot`, continuing returns to
// `unPausedSnapshot`.
#include <memory>
#include <string>

#include "flow/audio/IMusicController.h"
#include "platform/core/Component.h"

namespace Engine {
class AudioMixerSnapshot;
class PlaylistController;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Audio {

class MAMusicController final : public Engine::Component, public IMusicController {
 public:
  static void Reflect(Engine::TypeBuilder<MAMusicController>& t);

  void StartPlaylist(const std::string& name) override;
  void ChangeMusic(const std::string& name) override;
  void FadeCurrentMusic(float volume, float seconds) override;
  void StopMusic() override;
  void FilterCurrentMusic(float seconds) override;
  void UnFilterCurrentMusic(float seconds) override;

 private:
  Engine::PlaylistController* Controller(const char* operation) const;

  // Authored fields: snapshots of the music mixer.
  std::shared_ptr<Engine::AudioMixerSnapshot> pausedSnapshot;
  std::shared_ptr<Engine::AudioMixerSnapshot> unPausedSnapshot;
};

}  // namespace Orvalis::Game::Audio
