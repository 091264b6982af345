#pragma once
// The game's audio provider over the audio package: plays sound groups in 2D or 3D, pauses, mutes
// and stops buses and playlists, switches the four post-effect snapshots and sets the volumes,
// either on two mixers (decibels) or on the package's master levels (linear). An empty or unknown
// name plays nothing and answers null. The music pauses while an advertisement shows.
#include <memory>
#include <string>
#include <vector>

#include "core/services/IAudioProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
class AudioMixer;
class AudioMixerSnapshot;
class AudioSystem;
class SoundVariation;
}  // namespace Engine
namespace Orvalis::Monetization::Ads {
class IAdsService;
}

namespace Orvalis::Game::Audio {

class MasterAudioProvider final : public Engine::Component, public IAudioProvider {
 public:
  static constexpr float SilenceDecibels = -144.0f;
  static constexpr float PostEffectsTransitionSeconds = 0.2f;

  // 20 * log10(value); 0, a negative value or NaN is silence (-144 dB), and the result never lies
  // below silence or above 0 dB, so a bad setting can neither blow up a mixer nor amplify.
  static float ToDecibels(float value);

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<MasterAudioProvider>& t);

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
  void PauseEverything() override;
  void UnpauseEverything() override;
  void StopAll() override;
  void StopSound(const std::string& name) override;
  void StopSoundWithFade(const std::string& name, float seconds) override;
  void StopAll3DSoundOfTransform(Engine::Transform* transform) override;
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

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static Engine::AudioSystem& Package();
  static std::shared_ptr<IAudioResult> Answer(std::shared_ptr<Engine::SoundVariation> played);
  void Transition(const std::shared_ptr<Engine::AudioMixerSnapshot>& snapshot, const char* field);

  // Authored fields.
  std::shared_ptr<Engine::AudioMixerSnapshot> normalPostEffects;
  std::shared_ptr<Engine::AudioMixerSnapshot> hiddenPostEffects;
  std::shared_ptr<Engine::AudioMixerSnapshot> noPausedPostEffects;
  std::shared_ptr<Engine::AudioMixerSnapshot> pausedPostEffects;
  std::vector<std::string> soundBuses;
  bool useMixer = false;
  std::shared_ptr<Engine::AudioMixer> sfxMixer;
  std::shared_ptr<Engine::AudioMixer> musicMixer;
  std::string mixerSFXVolumeName;
  std::string mixer2DSFXVolumeName;
  std::string mixerMusicVolumeName;

  Monetization::Ads::IAdsService* ads = nullptr;  // injected when bound
  Engine::Subscription onAdStarted;
  Engine::Subscription onAdClosed;
};

}  // namespace Orvalis::Game::Audio
