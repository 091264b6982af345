#pragma once
// Stops every 3D sound playing at customTransform when its object is used.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class Transform;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Interaction {

class StopSoundsAtCustomTransformOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<StopSoundsAtCustomTransformOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Transform> customTransform;  // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
