#pragma once
// The part the click-sound components share: the sound `audioName` they play or stop when their
// control is used, and the audio provider they go through. How the control is heard stays with
// each component.
#include <string>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::UI {

class ClickSound : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ClickSound>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  std::string audioName;  // authored
  Game::Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::UI
