#pragma once
// Plays the sound `audioName` on every click of the button on its own object, from its creation
// until it is destroyed. Without a button on the object it says so and does nothing.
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

class PlaySoundOnClick final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlaySoundOnClick>& t);

 protected:
  void Awake() override;

 private:
  std::string audioName;  // authored
  Game::Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onClick;
};

}  // namespace Orvalis::UI
