#pragma once
// Plays `audioName` 3D at its object when a collider tagged exactly `otherTag` enters its trigger.
#include <string>

#include "flow/audio/sounds/SoundComponent.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Environment::Sounds {

class PlaySoundOnTriggerEnter final : public Audio::SoundComponent {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string otherTag;
  std::string audioName;
};

}  // namespace Orvalis::Game::Environment::Sounds
