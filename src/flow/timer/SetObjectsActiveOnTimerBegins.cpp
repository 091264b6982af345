/*
 * Switches a list of objects when a timer's run begins, whatever its length, as the seconds are
 * ignored. A reference that gives null is skipped and the others are still set.
 */
#include "flow/timer/SetObjectsActiveOnTimerBegins.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void SetObjectsActiveOnTimerBegins::DoOnTimerBegins(float) {
  for (const auto& object : objects)
    if (auto* go = object.Get()) go->SetActive(setActive);
}

void SetObjectsActiveOnTimerBegins::Reflect(Engine::TypeBuilder<SetObjectsActiveOnTimerBegins>& t) {
  t.Base<OnTimerBegins>()
      .Field("objects", &SetObjectsActiveOnTimerBegins::objects)
      .Field("setActive", &SetObjectsActiveOnTimerBegins::setActive);
}

BRASK_REGISTER_COMPONENT(SetObjectsActiveOnTimerBegins);

}  // namespace Orvalis::Game
