#pragma once
// Restarts its particle system at each hit short of the count.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "responses/IHitInteractableConsequence.h"

namespace Engine {
template <class T>
class TypeBuilder;
class ParticleSystem;
}

namespace Orvalis::Game::Interaction {

class ParticlesOnHitInteractable final : public Engine::Component, public IHitInteractableConsequence {
 public:
  static void Reflect(Engine::TypeBuilder<ParticlesOnHitInteractable>& t);
  Engine::Task<> OnHitInteractable(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::ParticleSystem> ps;  // authored
};

}  // namespace Orvalis::Game::Interaction
