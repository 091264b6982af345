#pragma once
// A plain class (not a component) that the container constructs and then injects: bound with
// To<T>() or made by DiContainer::Instantiate<T>(). Its services arrive in Inject, right after
// construction and before anyone else receives it, except the services its own injection makes:
// those that need it in turn receive it while it is being injected.
// Its member coroutines belong to it: once the container that made it is gone (its scene has
// unloaded, taking the services it was given), they are destroyed, never resumed.
#include "platform/async/TaskRuntime.h"

namespace Engine {

class Resolver;

class Injectable : public detail::FrameOwner {
 public:
  virtual void Inject(Resolver& resolver) = 0;
};

}  // namespace Engine
