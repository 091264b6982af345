#pragma once
// Plays `audioName` 3D at its object when a collider tagged exactly `otherTag` enters its trigger.
#include <string>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Environment::Sounds {

class PlaySoundOnTriggerEnter final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlaySoundOnTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string otherTag;
  std::string audioName;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Environment::Sounds
