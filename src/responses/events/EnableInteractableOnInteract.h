#pragma once
// Switches its interactable on when its object is used.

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

class EnableInteractableOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<EnableInteractableOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Interactable> interactable;  // authored
};

}  // namespace Orvalis::Game::Interaction
