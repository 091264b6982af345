#pragma once
// Plays `audioName` 3D at `optionalTransformToPlaySound` (its own object when unset) when a
// collider tagged exactly `otherTag` enters its trigger and a draw from 0 to 1 falls below
// `probability`: never with the default 0, always with 1.
#include <string>

#include "flow/audio/sounds/SoundComponent.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Environment::Sounds {

class PlaySoundWithProbabilityOnTriggerEnter final : public Audio::SoundComponent {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundWithProbabilityOnTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string otherTag;
  std::string audioName;
  Engine::Ref<Engine::Transform> optionalTransformToPlaySound;
  float probability = 0.0f;
};

}  // namespace Orvalis::Game::Environment::Sounds
