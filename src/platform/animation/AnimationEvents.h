#pragma once
// The operations that animation events may call, by name, for every component type:
//
//   AnimationEvents::Register<SoundEventsReceiver>("OnStep", &SoundEventsReceiver::OnStep);
//
// An operation taking a string gets the event's stringParameter, a float its floatParameter, an
// int its intParameter. Register from a static initialiser next to the type's implementation.
#include <string>
#include <string_view>

#include "platform/reflection/OperationTable.h"

namespace Engine {

class GameObject;
struct AnimationEvent;

class AnimationEvents {
 public:
  template <class T, class M>
  static void Register(std::string name, M method) {
    Table().Register<T>(std::move(name), method);
  }
  static OperationTable& Table();

  // Delivers the event to every component of the object: registered operations of its name and
  // IAnimationEventReceiver implementations. Answers whether anything took it.
  static bool Send(GameObject& object, const AnimationEvent& event);
};

}  // namespace Engine
