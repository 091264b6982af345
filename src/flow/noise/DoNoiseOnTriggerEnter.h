#pragma once
// Makes a noise of `noiseIntensity` at `objectThatDoesNoise` (its own object when unset) whenever
// any collider enters its trigger, while that object is active in the hierarchy. With `doOnce` the
// first entry uses the once up, even when the object is inactive and no noise is made.
#include "core/services/NoiseIntensity.h"
#include "flow/noise/IDoneSettable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Audio {

class INoiseManager;

class DoNoiseOnTriggerEnter final : public Engine::Component, public IDoneSettable {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<DoNoiseOnTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

  bool Done() const override { return done; }
  void SetDone(bool value) override { done = value; }

 private:
  NoiseIntensity noiseIntensity = NoiseIntensity::Silence;  // authored
  Engine::Ref<Engine::GameObject> objectThatDoesNoise;      // authored
  INoiseManager* noiseManager = nullptr;                    // injected
  bool doOnce = false;                                      // authored
  bool done = false;                                        // authored
};

}  // namespace Orvalis::Game::Audio
