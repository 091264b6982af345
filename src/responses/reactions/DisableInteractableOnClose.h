#pragma once
// Disables its interactable when the door on its object closes.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Interaction {
class IOpenClose;
class Interactable;
}

namespace Orvalis::Game::Interaction {

class DisableInteractableOnClose final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DisableInteractableOnClose>& t);

 protected:
  void Start() override;

 private:
  void React();
  Engine::Ref<Interactable> interactable;  // authored
  Engine::Ref<IOpenClose> openClose;  // own
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
