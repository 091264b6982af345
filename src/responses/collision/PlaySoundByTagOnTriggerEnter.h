#pragma once
// Plays audioName at its position and adds a noise of noiseIntensity there when a collider tagged
// tagToDetect enters its trigger; with playOnce only the first time.

#include <string>

#include "core/services/NoiseIntensity.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class Collider;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}

namespace Orvalis::Game::Interaction {

class PlaySoundByTagOnTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundByTagOnTriggerEnter>& t);
  void Inject(Engine::Resolver& r) override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string audioName;  // authored
  bool playOnce = false;  // authored
  Audio::NoiseIntensity noiseIntensity = Audio::NoiseIntensity::Silence;  // authored
  std::string tagToDetect;  // authored
  bool played = false;  // own
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Audio::INoiseManager* noiseManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
