#pragma once
// Makes a noise of `noiseIntensity` at `objectThatDoesNoise` on every entry of the player (an
// IPlayer on the entering collider's object or above it) into its trigger, while that object is
// active in the hierarchy. Without the object set it says so and makes no noise.
#include "core/services/NoiseIntensity.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Audio {

class INoiseManager;

class DoNoiseOnPlayerTriggerEnter final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<DoNoiseOnPlayerTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  NoiseIntensity noiseIntensity = NoiseIntensity::Silence;  // authored
  Engine::Ref<Engine::GameObject> objectThatDoesNoise;      // authored, required
  INoiseManager* noiseManager = nullptr;                    // injected
};

}  // namespace Orvalis::Game::Audio
