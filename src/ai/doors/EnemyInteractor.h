#pragma once
// Performs one enemy interaction at a time; Interacting holds until the interactable's
// interaction ends, however it ends.
#include "ai/doors/IEnemyInteractor.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class EnemyInteractor final : public Engine::Component, public IEnemyInteractor {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyInteractor>&) {}
  bool Interacting() const override { return interacting; }
  Engine::Task<> Interact(IInteractableByEnemy* interactable, glm::vec3 hitNormal,
                          Engine::CancellationToken token) override;

 private:
  bool interacting = false;
};

}  // namespace Orvalis::Game::IA
