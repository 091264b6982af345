/*
 * Clock reads all go through one pointer, which starts at a file-local default and returns to it
 * on Install(nullptr), so it is never null.
 */
#include "platform/core/Time.h"

namespace Engine {
namespace {
TimeState fallback;
TimeState* current = &fallback;
}  // namespace

TimeState& Time::State() { return *current; }
void Time::Install(TimeState* state) { current = state ? state : &fallback; }

// Inside a fixed step the fixed delta is answered, unscaled by the time scale.
float Time::DeltaTime() { return current->inFixedStep ? current->fixedDeltaTime : current->deltaTime; }
float Time::UnscaledDeltaTime() { return current->unscaledDeltaTime; }
float Time::TimeScale() { return current->timeScale; }
// NaN fails the comparison too, so it becomes 0.
void Time::SetTimeScale(float scale) { current->timeScale = scale > 0.0f ? scale : 0.0f; }
double Time::GameTime() { return current->inFixedStep ? current->fixedTime : current->time; }
double Time::UnscaledTime() { return current->unscaledTime; }
float Time::FixedDeltaTime() { return current->fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0.0f) current->fixedDeltaTime = seconds;
}
long Time::FrameCount() { return current->frameCount; }

}  // namespace Engine
