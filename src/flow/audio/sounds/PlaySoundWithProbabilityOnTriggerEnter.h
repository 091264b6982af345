#pragma once
// Plays `audioName` 3D at `optionalTransformToPlaySound` (its own object when unset) when a
// collider tagged exactly `otherTag` enters its trigger and a draw from 0 to 1 falls below
// `probability`: never with the default 0, always with 1.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Environment::Sounds {

class PlaySoundWithProbabilityOnTriggerEnter final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlaySoundWithProbabilityOnTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string otherTag;
  std::string audioName;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Ref<Engine::Transform> optionalTransformToPlaySound;
  float probability = 0.0f;
};

}  // namespace Orvalis::Game::Environment::Sounds
