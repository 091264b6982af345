#pragma once
// Plays the sounds that its object's animations ask for through animation events: a named sound
// (3D at its object, or 2D without `playIn3D`) and the step sound. With `playSound` off every
// event is ignored.
#include <string>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Audio {

class IAudioProvider;

class SoundEventsReceiver final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<SoundEventsReceiver>& t);

  void PlaySound(const std::string& name);
  void OnStep();
  void OnCrawlStep();
  // Events the animations carry that make no sound.
  void PrimaryRestState() {}
  void SliderIn() {}

 private:
  bool playSound = false;
  IAudioProvider* audioProvider = nullptr;  // injected
  std::string stepSound;
  bool playIn3D = true;
};

}  // namespace Orvalis::Game::Audio
