#pragma once
// Starts the first active particle system of its object or below it, unless it is playing already.

#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class PlayParticleSystemOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<PlayParticleSystemOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
};

}  // namespace Orvalis::Game::Interaction
