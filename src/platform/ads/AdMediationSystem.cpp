/*
 * Registers with the runtime for as long as it lives and looks up the installed mediation anew
 * each frame, so a Scope may change it between frames.
 */
#include "platform/ads/AdMediationSystem.h"

#include "platform/ads/AdMediation.h"

namespace Engine {

AdMediationSystem::AdMediationSystem(Runtime& owner) : runtime(owner) { runtime.AddSystem(*this); }

AdMediationSystem::~AdMediationSystem() { runtime.RemoveSystem(*this); }

void AdMediationSystem::FrameUpdate() {
  if (AdMediation* mediation = AdMediation::Find()) mediation->Step(runtime.Clock().unscaledDeltaTime);
}

}  // namespace Engine
