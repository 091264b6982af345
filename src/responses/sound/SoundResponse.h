#pragma once
// The part the sound responses share, whatever sets them off (a use, a contact, a grab, a drop, a
// collect, a hit): `SoundResponse` holds the audio provider the response plays or stops through;
// `PlaySoundResponse` adds the sound it plays where it stands, `audioName`, and the noise enemies
// hear there, `noiseIntensity`. An empty name plays nothing (the provider's rule); `Silence` still
// reaches the noise service, which decides what a silent noise does. `Trigger` is the response
// base of the family (`OnInteract`, `OnCollision`, `OnDrop`, ...); the family's own fields and
// event stay with each response.
#include <string>

#include <glm/vec3.hpp>

#include "core/services/NoiseIntensity.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class Transform;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}  // namespace Orvalis::Game::Audio

namespace Orvalis::Game::Interaction {

template <class Trigger>
class SoundResponse : public Trigger {
 public:
  static void Reflect(Engine::TypeBuilder<SoundResponse>&) {}
  void Inject(Engine::Resolver& r) override;

 protected:
  // Stops every 3D sound playing at or following `at`; nothing without a place.
  void StopAllAt(Engine::Transform* at);

  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

template <class Trigger>
class PlaySoundResponse : public SoundResponse<Trigger> {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundResponse>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  // Plays `audioName` as a 3D sound at `at` and adds the noise at its position.
  void PlayAt(Engine::Transform& at);
  // Plays `audioName` as a 3D sound at a point and adds the noise at `noiseAt`.
  void PlayAt(glm::vec3 soundAt, glm::vec3 noiseAt);

  std::string audioName;  // authored
  Audio::NoiseIntensity noiseIntensity = Audio::NoiseIntensity::Silence;  // authored
  Audio::INoiseManager* noiseManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
