#pragma once
// The one door through which components play, stop, pause, mute and level sounds, addressed by the
// name of a sound group. An empty or unknown name plays nothing and answers null.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "core/services/IAudioResult.h"
#include "core/services/IGetMixer.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Audio {

class IAudioProvider {
 public:
  virtual ~IAudioProvider() = default;

  // Volume is a fraction of the group's volume, delay is in seconds. The short forms play at
  // volume 1 with the variation's own pitch and no delay.
  virtual std::shared_ptr<IAudioResult> PlaySound(const std::string& name, float volume, float pitch,
                                                  float delay) = 0;
  virtual std::shared_ptr<IAudioResult> PlaySound(const std::string& name) = 0;
  // The sound stays where the transform was when it started.
  virtual std::shared_ptr<IAudioResult> Play3DSoundAtTransform(const std::string& name,
                                                               Engine::Transform* transform, float volume,
                                                               float pitch, float delay) = 0;
  // The sound follows the transform while it plays.
  virtual std::shared_ptr<IAudioResult> Play3DSoundFollowingTransform(const std::string& name,
                                                                      Engine::Transform* transform,
                                                                      float volume, float pitch,
                                                                      float delay) = 0;
  virtual std::shared_ptr<IAudioResult> Play3DSoundFollowingTransform(const std::string& name,
                                                                      Engine::Transform* transform) = 0;
  // Always answers null, also when it stopped a sound.
  virtual std::shared_ptr<IAudioResult> Stop3DSoundOfTransform(const std::string& name,
                                                               Engine::Transform* transform) = 0;
  virtual std::shared_ptr<IAudioResult> Play3DSoundAtTransform(const std::string& name,
                                                               Engine::Transform* transform) = 0;
  virtual std::shared_ptr<IAudioResult> Play3DSoundAtPosition(const std::string& name, glm::vec3 position,
                                                              float volume, float pitch, float delay) = 0;
  virtual std::shared_ptr<IAudioResult> Play3DSoundAtPosition(const std::string& name,
                                                              glm::vec3 position) = 0;
  // Null when that mixer is not set.
  virtual std::shared_ptr<IGetMixer> GetSfxMixer() = 0;
  virtual std::shared_ptr<IGetMixer> GetMusicMixer() = 0;
  virtual void PauseSound() = 0;
  virtual void PauseMusic() = 0;
  virtual void UnPauseSound() = 0;
  virtual void UnPauseMusic() = 0;
  virtual void PauseEverything() = 0;
  virtual void UnpauseEverything() = 0;
  virtual void StopAll() = 0;
  virtual void StopSound(const std::string& name) = 0;
  virtual void StopSoundWithFade(const std::string& name, float seconds) = 0;
  virtual void StopAll3DSoundOfTransform(Engine::Transform* transform) = 0;
  // Mixer snapshot transitions over 0.2 s.
  virtual void SetNormalPostEffects() = 0;
  virtual void SetHiddenPostEffects() = 0;
  virtual void SetPausedPostEffects() = 0;
  virtual void SetNoPausedPostEffects() = 0;
  virtual void MuteMusic() = 0;
  virtual void UnMuteMusic() = 0;
  virtual void MuteSound() = 0;
  virtual void UnMuteSound() = 0;
  // A linear fraction from 0 to 1; 0 is silence (-144 dB on a mixer).
  virtual void SetMusicVolume(float value) = 0;
  virtual void SetSoundVolume(float value) = 0;
};

}  // namespace Orvalis::Game::Audio
