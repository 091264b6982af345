/*
 * Applies one authored active state to a list of objects when a timer's run ends. A reference that
 * gives null is skipped, and the loop goes on with the next.
 */
#include "flow/timer/SetObjectsActiveOnTimerEnds.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void SetObjectsActiveOnTimerEnds::DoOnTimerEnds() {
  for (const auto& object : objects)
    if (auto* go = object.Get()) go->SetActive(setActive);
}

void SetObjectsActiveOnTimerEnds::Reflect(Engine::TypeBuilder<SetObjectsActiveOnTimerEnds>& t) {
  t.Base<OnTimerEnds>()
      .Field("objects", &SetObjectsActiveOnTimerEnds::objects)
      .Field("setActive", &SetObjectsActiveOnTimerEnds::setActive);
}

BRASK_REGISTER_COMPONENT(SetObjectsActiveOnTimerEnds);

}  // namespace Orvalis::Game
