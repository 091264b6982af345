#pragma once
// Adds a noise of noiseIntensity at its own position when its object is used.

#include "core/services/NoiseIntensity.h"
#include "platform/core/Component.h"
#include "responses/IOnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Audio {
class INoiseManager;
}

namespace Orvalis::Game::Interaction {

class NoiseOnInteract final : public Engine::Component, public IOnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<NoiseOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Audio::NoiseIntensity noiseIntensity = Audio::NoiseIntensity::Silence;  // authored
  Audio::INoiseManager* noiseManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
