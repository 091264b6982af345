#pragma once
// Plays audioName as a 3D sound at its item and adds a noise of noiseIntensity at its position each
// time it is dropped.

#include <string>

#include "core/services/NoiseIntensity.h"
#include "responses/carried/OnDrop.h"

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

class PlaySoundOnDrop final : public OnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnDrop>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnDrop() override;

 private:
  std::string audioName;  // authored
  Audio::NoiseIntensity noiseIntensity = Audio::NoiseIntensity::Silence;  // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Audio::INoiseManager* noiseManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
