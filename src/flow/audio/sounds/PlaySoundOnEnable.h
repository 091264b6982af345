#pragma once
// Plays `soundName` 3D at its object when it starts (once per component with `justOneTime`, the
// default) and stops every sound attached to its object whenever the object is disabled.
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

class PlaySoundOnEnable final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlaySoundOnEnable>& t);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  std::string soundName;
  bool justOneTime = true;
  bool soundPlayed = false;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Environment::Sounds
