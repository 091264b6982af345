#pragma once
// Plays audioName as a 3D sound at `place` and adds a noise of noiseIntensity there when its object is
// used; nothing without a place.

#include <string>

#include "core/services/NoiseIntensity.h"
#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class Transform;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}

namespace Orvalis::Game::Interaction {

class PlaySoundInTransformOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundInTransformOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::string audioName;  // authored
  Audio::NoiseIntensity noiseIntensity = Audio::NoiseIntensity::Silence;  // authored
  Engine::Ref<Engine::Transform> place;  // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Audio::INoiseManager* noiseManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
