#pragma once
// An audio provider that plays the audio sources of its own child objects: a 2D play of a name
// plays the source of the child at that path from its start (volume, pitch and delay are ignored)
// and answers nothing when there is no such child or it has no source. No installer binds it.
// The stops that a caller may issue in passing do nothing; every other operation (3D plays,
// mixers, pause, mute, volume, post effects, StopAll) throws std::logic_error, as not supported.
#include "core/services/IAudioProvider.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Audio {

class AudioProvider final : public Engine::Component, public IAudioProvider {
 public:
  std::shared_ptr<IAudioResult> PlaySound(const std::string& name, float volume, float pitch, float delay) override;
  std::shared_ptr<IAudioResult> PlaySound(const std::string& name) override;
  std::shared_ptr<IAudioResult> Play3DSoundAtTransform(const std::string& name, Engine::Transform* transform,
                                                       float volume, float pitch, float delay) override;
  std::shared_ptr<IAudioResult> Play3DSoundFollowingTransform(const std::string& name, Engine::Transform* transform,
                                                              float volume, float pitch, float delay) override;
  std::shared_ptr<IAudioResult> Play3DSoundFollowingTransform(const std::string& name,
                                                              Engine::Transform* transform) override;
  std::shared_ptr<IAudioResult> Stop3DSoundOfTransform(const std::string& name, Engine::Transform* transform) override;
  std::shared_ptr<IAudioResult> Play3DSoundAtTransform(const std::string& name, Engine::Transform* transform) override;
  std::shared_ptr<IAudioResult> Play3DSoundAtPosition(const std::string& name, glm::vec3 position, float volume,
                                                      float pitch, float delay) override;
  std::shared_ptr<IAudioResult> Play3DSoundAtPosition(const std::string& name, glm::vec3 position) override;
  std::shared_ptr<IGetMixer> GetSfxMixer() override;
  std::shared_ptr<IGetMixer> GetMusicMixer() override;
  void PauseSound() override;
  void PauseMusic() override;
  void UnPauseSound() override;
  void UnPauseMusic() override;
  void PauseEverything() override {}
  void UnpauseEverything() override {}
  void StopAll() override;
  void StopSound(const std::string&) override {}
  void StopSoundWithFade(const std::string&, float) override {}
  void StopAll3DSoundOfTransform(Engine::Transform*) override {}
  void SetNormalPostEffects() override;
  void SetHiddenPostEffects() override;
  void SetPausedPostEffects() override;
  void SetNoPausedPostEffects() override;
  void MuteMusic() override;
  void UnMuteMusic() override;
  void MuteSound() override;
  void UnMuteSound() override;
  void SetMusicVolume(float value) override;
  void SetSoundVolume(float value) override;

  static void Reflect(Engine::TypeBuilder<AudioProvider>&) {}
};

}  // namespace Orvalis::Game::Audio
