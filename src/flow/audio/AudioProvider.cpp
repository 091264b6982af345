/*
 * Plays sounds from audio sources placed on child objects, found by the sound's name. A successful
 * play answers with a result that refers to the scene's source, and a sound that cannot be found
 * answers null, so callers must test the result. Only playing by name is implemented: stopping a
 * 3D sound does nothing, and the remaining operations throw std::logic_error when called. The
 * result type's longer methods are defined here as well.
 */
#include "flow/audio/AudioProvider.h"

#include <stdexcept>

#include "flow/audio/AudioItemResult.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

namespace {
// Being marked as never returning lets the functions below that promise a shared pointer end with
// this call and have no return statement.
[[noreturn]] void NotSupported(const char* operation) {
  throw std::logic_error(std::string("AudioProvider does not support ") + operation);
}
}  // namespace

bool AudioItemResult::IsPlaying() const {
  // The source belongs to the scene and may be destroyed while a caller still holds the result;
  // that counts as not playing.
  const Engine::AudioSource* playing = source.Get();
  return playing && playing->isPlaying();
}

Engine::SoundVariation* AudioItemResult::actingVariation() const {
  throw std::logic_error("AudioItemResult has no acting variation");
}

// Null means that nothing was played: the name is empty, no child has it, or the child carries no
// audio source. A result is made only after Play has been called, which is why its IsPlayed can
// answer true without a test.
std::shared_ptr<IAudioResult> AudioProvider::PlaySound(const std::string& name) {
  if (name.empty()) return nullptr;
  Engine::Transform* child = transform().Find(name);
  if (!child) return nullptr;
  auto* source = child->gameObject().GetComponent<Engine::AudioSource>();
  if (!source) return nullptr;
  source->Play();
  // Each call makes a new result, but two plays of one name refer to the same source, so both
  // report the same playing state.
  return std::make_shared<AudioItemResult>(source);
}

// The three numbers are ignored; the sound plays with the settings its source has in the scene.
std::shared_ptr<IAudioResult> AudioProvider::PlaySound(const std::string& name, float, float, float) {
  return PlaySound(name);
}

// Answers null instead of throwing, unlike the 3D play calls: this provider starts no 3D sounds,
// so there is none to stop.
std::shared_ptr<IAudioResult> AudioProvider::Stop3DSoundOfTransform(const std::string&, Engine::Transform*) {
  return nullptr;
}

// The 3D forms throw before looking at their arguments, so even an empty name or a null transform
// ends in the same exception.
std::shared_ptr<IAudioResult> AudioProvider::Play3DSoundAtTransform(const std::string&, Engine::Transform*, float,
                                                                    float, float) {
  NotSupported("Play3DSoundAtTransform");
}
std::shared_ptr<IAudioResult> AudioProvider::Play3DSoundAtTransform(const std::string&, Engine::Transform*) {
  NotSupported("Play3DSoundAtTransform");
}
std::shared_ptr<IAudioResult> AudioProvider::Play3DSoundFollowingTransform(const std::string&, Engine::Transform*,
                                                                           float, float, float) {
  NotSupported("Play3DSoundFollowingTransform");
}
std::shared_ptr<IAudioResult> AudioProvider::Play3DSoundFollowingTransform(const std::string&, Engine::Transform*) {
  NotSupported("Play3DSoundFollowingTransform");
}
std::shared_ptr<IAudioResult> AudioProvider::Play3DSoundAtPosition(const std::string&, glm::vec3, float, float,
                                                                   float) {
  NotSupported("Play3DSoundAtPosition");
}
std::shared_ptr<IAudioResult> AudioProvider::Play3DSoundAtPosition(const std::string&, glm::vec3) {
  NotSupported("Play3DSoundAtPosition");
}
// From here on the calls for mixers, pausing, effects, muting and volume change no state before
// they throw. The exception's text names the operation, which shows in a log which call was made.
std::shared_ptr<IGetMixer> AudioProvider::GetSfxMixer() { NotSupported("GetSfxMixer"); }
std::shared_ptr<IGetMixer> AudioProvider::GetMusicMixer() { NotSupported("GetMusicMixer"); }
void AudioProvider::PauseSound() { NotSupported("PauseSound"); }
void AudioProvider::PauseMusic() { NotSupported("PauseMusic"); }
void AudioProvider::UnPauseSound() { NotSupported("UnPauseSound"); }
void AudioProvider::UnPauseMusic() { NotSupported("UnPauseMusic"); }
void AudioProvider::StopAll() { NotSupported("StopAll"); }
void AudioProvider::SetNormalPostEffects() { NotSupported("SetNormalPostEffects"); }
void AudioProvider::SetHiddenPostEffects() { NotSupported("SetHiddenPostEffects"); }
void AudioProvider::SetPausedPostEffects() { NotSupported("SetPausedPostEffects"); }
void AudioProvider::SetNoPausedPostEffects() { NotSupported("SetNoPausedPostEffects"); }
void AudioProvider::MuteMusic() { NotSupported("MuteMusic"); }
void AudioProvider::UnMuteMusic() { NotSupported("UnMuteMusic"); }
void AudioProvider::MuteSound() { NotSupported("MuteSound"); }
void AudioProvider::UnMuteSound() { NotSupported("UnMuteSound"); }
void AudioProvider::SetMusicVolume(float) { NotSupported("SetMusicVolume"); }
void AudioProvider::SetSoundVolume(float) { NotSupported("SetSoundVolume"); }

BRASK_REGISTER_COMPONENT(AudioProvider);

}  // namespace Orvalis::Game::Audio
