#pragma once
// Switches each listed interactable on, in list order, when its object is used.

#include <vector>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Interaction {
class Interactable;
}

namespace Orvalis::Game::Interaction {

class EnableMultipleInteractableOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<EnableMultipleInteractableOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::vector<Engine::Ref<Interactable>> interactables;  // authored
};

}  // namespace Orvalis::Game::Interaction
