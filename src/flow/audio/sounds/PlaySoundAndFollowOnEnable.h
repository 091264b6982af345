#pragma once
// Plays `soundName` following its object on every enable, and stops every sound attached to its
// object on every disable.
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

class PlaySoundAndFollowOnEnable final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlaySoundAndFollowOnEnable>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string soundName;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Environment::Sounds
