#pragma once
// Activates its object when it is not active in the scene; otherwise, with disactiveIfActived,
// deactivates it (a toggle). Nothing without an object. Completes at once.
#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Orvalis::Game::Interaction {

class ActiveObjectOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::GameObject> objectToActive;
  bool disactiveIfActived = true;
};

}  // namespace Orvalis::Game::Interaction
