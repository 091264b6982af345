#pragma once
// Switches its interactable off when its object is used.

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

class DisableInteractableOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<DisableInteractableOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Interactable> interactable;  // authored
};

}  // namespace Orvalis::Game::Interaction
