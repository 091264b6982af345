/*
 * Hands one clip event to an object's components, first through the table of named operations and
 * then through the receiver interface. A component may take it both ways, and delivery goes on to
 * the remaining components after one has taken it.
 */
#include "platform/animation/AnimationEvents.h"

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/core/CallbackGuard.h"
#include "platform/core/GameObject.h"

namespace Engine {

OperationTable& AnimationEvents::Table() {
  // A local static is built on first use, so static initialisers in other sources can register
  // whatever order they run in.
  static OperationTable table;
  return table;
}

bool AnimationEvents::Send(GameObject& object, const AnimationEvent& event) {
  OperationArgument argument;
  argument.text = event.stringParameter;
  argument.number = event.floatParameter;
  argument.integer = event.intParameter;
  argument.flag = event.intParameter != 0;
  const OperationTable& table = Table();
  bool taken = false;
  // By index: an operation may add components to the object.
  const auto& components = object.Components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i].get();
    if (component->IsDestroyed()) continue;
    GuardedCall(*component, event.functionName, [&] {
      if (table.Invoke(*component, event.functionName, argument)) taken = true;
      if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component))
        if (receiver->OnAnimationEvent(event)) taken = true;
    });
  }
  return taken;
}

}  // namespace Engine
