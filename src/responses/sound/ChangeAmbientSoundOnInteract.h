#pragma once
// Switches the ambient sound to its audio zone's, as if the player had walked in, through the scene's
// audio zones controller (looked up at each use); nothing without one. The crossfade is not awaited.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Audio {
class AudioZone;
}

namespace Orvalis::Game::Interaction {

class ChangeAmbientSoundOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeAmbientSoundOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Audio::AudioZone> audioZone;  // authored
};

}  // namespace Orvalis::Game::Interaction
