#pragma once
// Plays the sound `audioName` each time the toggle on its own object turns on (turning it off is
// silent), from its start until it is destroyed.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::UI {

class PlaySoundOnClickCheckbox final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlaySoundOnClickCheckbox>& t);

 protected:
  void Start() override;

 private:
  std::string audioName;  // authored
  Game::Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onValueChanged;
};

}  // namespace Orvalis::UI
