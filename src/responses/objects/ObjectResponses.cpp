#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "responses/objects/ActiveObjectOnInteract.h"

namespace Orvalis::Game::Interaction {

Engine::Task<> ActiveObjectOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (Engine::GameObject* target = objectToActive.Get()) {
    if (!target->ActiveInHierarchy())
      target->SetActive(true);
    else if (disactiveIfActived)
      target->SetActive(false);
  }
  return Engine::Task<>::CompletedTask();
}

void ActiveObjectOnInteract::Reflect(Engine::TypeBuilder<ActiveObjectOnInteract>& t) {
  t.Field("objectToActive", &ActiveObjectOnInteract::objectToActive)
      .Field("disactiveIfActived", &ActiveObjectOnInteract::disactiveIfActived);
}

BRASK_REGISTER_COMPONENT(ActiveObjectOnInteract);

}  // namespace Orvalis::Game::Interaction
