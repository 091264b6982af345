#pragma once
// Plays soundName as a 3D sound at its transform at each hit short of the count.

#include <string>

#include "platform/core/Component.h"
#include "responses/IHitInteractableConsequence.h"
#include "responses/sound/SoundResponse.h"

namespace Orvalis::Game::Interaction {

class PlaySoundOnHitInteractable final : public SoundResponse<Engine::Component>, public IHitInteractableConsequence {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnHitInteractable>& t);
  Engine::Task<> OnHitInteractable(Engine::CancellationToken token) override;

 private:
  std::string soundName;  // authored
};

}  // namespace Orvalis::Game::Interaction
