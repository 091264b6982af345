#pragma once
// Plays audioName as a 3D sound at its transform and adds a noise of noiseIntensity there when it is
// collected.

#include <string>

#include "core/services/NoiseIntensity.h"
#include "platform/core/Component.h"
#include "responses/IOnCollect.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}

namespace Orvalis::Game::Interaction {

class PlaySoundOnCollect final : public Engine::Component, public Collectables::IOnCollect {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnCollect>& t);
  void Inject(Engine::Resolver& r) override;
  void OnCollect() override;

 private:
  std::string audioName;  // authored
  Audio::NoiseIntensity noiseIntensity = Audio::NoiseIntensity::Silence;  // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Audio::INoiseManager* noiseManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
