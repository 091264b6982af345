#pragma once
// `delay` seconds of game time after a use (cut short at the next frame by a cancelled interaction),
// plays audioName as a 3D sound at its own transform and adds a noise of noiseIntensity at its
// position; its object stays busy meanwhile.

#include <string>

#include "core/services/NoiseIntensity.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

class PlaySoundOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::string audioName;  // authored
  Audio::NoiseIntensity noiseIntensity = Audio::NoiseIntensity::Silence;  // authored
  float delay = 0.0f;  // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Audio::INoiseManager* noiseManager = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
