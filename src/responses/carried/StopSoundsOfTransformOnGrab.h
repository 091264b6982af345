#pragma once
// Stops every 3D sound playing at or following its item when it reaches the hand.

#include "responses/carried/OnGrab.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Interaction {

class StopSoundsOfTransformOnGrab final : public OnGrab {
 public:
  static void Reflect(Engine::TypeBuilder<StopSoundsOfTransformOnGrab>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnGrab() override;
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}

 private:
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
