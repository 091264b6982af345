#pragma once
// Plays soundName as a 3D sound at its transform at each hit short of the count.

#include <string>

#include "platform/core/Component.h"
#include "responses/IHitInteractableConsequence.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Interaction {

class PlaySoundOnHitInteractable final : public Engine::Component, public IHitInteractableConsequence {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnHitInteractable>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> OnHitInteractable(Engine::CancellationToken token) override;

 private:
  std::string soundName;  // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
