#pragma once
// Steps the installed advertising mediation once per frame with the frame's unscaled delta, so
// its notifications reach the game on the main thread, in the frame loop, and an ad's time runs
// on while the game is paused. Does nothing while no mediation is installed.
#include "platform/core/Runtime.h"

namespace Engine {

class AdMediationSystem final : public FrameSystem {
 public:
  explicit AdMediationSystem(Runtime& runtime);
  ~AdMediationSystem() override;
  AdMediationSystem(const AdMediationSystem&) = delete;
  AdMediationSystem& operator=(const AdMediationSystem&) = delete;

  void FrameUpdate() override;

 private:
  Runtime& runtime;
};

}  // namespace Engine
