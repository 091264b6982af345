#include "platform/window/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FramePacer::FramePacer(double step, int maxSteps) : step(step > 0.0 ? step : 1.0 / 60.0), maxSteps(maxSteps < 1 ? 1 : maxSteps) {}

int FramePacer::Advance(double realSeconds) {
  if (std::isfinite(realSeconds) && realSeconds > 0.0) pending += realSeconds;
  // A tiny tolerance keeps a display at exactly the step's rate from skipping a step to rounding.
  int steps = static_cast<int>(std::floor(pending / step + 1e-6));
  if (steps > maxSteps) {
    pending = 0.0;
    return maxSteps;
  }
  pending = std::max(0.0, pending - steps * step);
  return steps;
}

}  // namespace Engine
