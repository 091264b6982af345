#pragma once
// Plays a named sound 3D at its object when an animation event or a level callback asks.
#include <string>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Audio {

class IAudioProvider;

class SoundPlayer final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<SoundPlayer>&) {}

  void PlaySound(const std::string& audioName);

 private:
  IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Audio
