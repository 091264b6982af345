#pragma once
// A component that takes animation events itself rather than through operations registered by
// name (AnimationEvents::Register). Answer true when the event was handled.
namespace Engine {

struct AnimationEvent;

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace Engine
