#pragma once
// Bindings authored in level data: a component listed in a context's `installers` (or, with that
// list empty, sitting on the context's own object). InstallBindings runs when the context builds
// its container; the installer itself is injected afterwards, with the rest of its scene.
#include "platform/core/Component.h"

namespace Engine {

class DiContainer;

class MonoInstaller : public Component {
 public:
  virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace Engine
