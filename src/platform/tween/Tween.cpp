/*
 * Moves one tween through its delay, start, loops, completion and kill. TweenSystem calls Advance,
 * which uses up the delay and passes an absolute time to GoForward; that runs Startup once,
 * renders through Apply and then raises the callbacks. Seek sets the same progress from a time but
 * raises nothing. Progress is held in completedLoops, position and complete, which have to change
 * together. Since a handler may kill the tween, GoForward looks at alive again after raising an
 * event and before it goes on.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenSystem.h"

namespace Engine {

// A negative duration becomes 0; GoForward and Seek handle 0 apart, before they divide by it.
Tween::Tween(float duration, Ease defaultEase) : duration(std::max(0.0f, duration)), ease(defaultEase) {}

Tween::~Tween() = default;

void Tween::Launch(const TweenHandle& tween) { TweenSystem::Current().Add(tween); }

// ---------------------------------------------------------------------------------------------
// Settings

Tween& Tween::SetEase(Ease value, float overshoot, float periodValue) {
  ease = value == Ease::Unset ? kDefaultEase : value;
  overshootOrAmplitude = overshoot;
  period = periodValue;
  // EaseAt prefers the curve, so it has to go for the named ease to take effect.
  curve.reset();
  return *this;
}

Tween& Tween::SetEase(AnimationCurve value) {
  curve = std::make_unique<AnimationCurve>(std::move(value));
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (started) return *this;
  loops = count < 0 ? -1 : std::max(1, count);
  loopType = type;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (!started) delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetUpdate(bool value) {
  unscaled = value;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  timeScale = std::max(0.0f, scale);
  return *this;
}

Tween& Tween::SetRelative(bool value) {
  if (!started) relative = value;
  return *this;
}

Tween& Tween::SetTarget(Object& object) {
  target = Ref<Object>(object);
  // Stays true after the object is gone, which lets HasDeadTarget tell a destroyed target from one
  // that was never set.
  targetSet = true;
  return *this;
}

Tween& Tween::SetAutoKill(bool value) {
  autoKill = value;
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Controls

void Tween::Play() {
  if (alive && !parent) playing = true;
}

void Tween::Pause() {
  if (alive && !parent) playing = false;
}

void Tween::TogglePause() {
  if (alive && !parent) playing = !playing;
}

void Tween::Restart(bool includeDelay) {
  if (!alive || parent) return;
  if (HasDeadTarget()) {
    KillNow();
    return;
  }
  // Shows the start value again; a tween that has not started has not read one yet.
  if (started) Seek(0.0);
  completedLoops = 0;
  position = 0.0;
  complete = false;
  delayElapsed = includeDelay ? 0.0f : delay;
  playing = true;
}

void Tween::Complete() {
  if (!alive || parent || complete || loops < 0) return;
  if (HasDeadTarget()) {
    KillNow();
    return;
  }
  delayElapsed = delay;
  GoForward(FullDuration());
}

void Tween::Kill(bool completeFirst) {
  if (!alive) return;
  if (completeFirst && !parent) {
    Complete();
    if (!alive) return;
  }
  KillNow();
}

void Tween::KillNow() {
  if (!alive) return;
  // Cleared before OnKill runs, so a handler that calls Kill again returns at once and OnKill is
  // raised once.
  alive = false;
  playing = false;
  if (OnKill.HasListeners()) OnKill.Raise();
  KillChildren();
}

void Tween::Release() {
  OnStart.Clear();
  OnUpdate.Clear();
  OnStepComplete.Clear();
  OnComplete.Clear();
  OnKill.Clear();
  curve.reset();
}

// ---------------------------------------------------------------------------------------------
// Time

float Tween::Elapsed(bool includeLoops) const {
  if (!includeLoops) return static_cast<float>(position);
  // On completion position stays at duration while completedLoops already counts the last loop, so
  // adding both would give 8 seconds for 3 loops of 2.
  return static_cast<float>(static_cast<double>(completedLoops) * duration + (complete ? 0.0 : position));
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration;
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return duration * static_cast<float>(loops);
}

double Tween::FullDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * loops;
}

float Tween::EaseAt(float t) const {
  if (curve) return curve->Evaluate(curve->StartTime() + t * (curve->EndTime() - curve->StartTime()));
  return EvaluateEase(ease, t, overshootOrAmplitude, period);
}

void Tween::Apply(int loop, float t) {
  // Mirrors time before easing, so a yoyo loop retraces the ease: loop 1 at t 0.25 shows the eased
  // value of 0.75.
  const float p = Backwards(loop) ? 1.0f - t : t;
  Render(EaseAt(p), loopType == LoopType::Incremental ? loop : 0);
}

void Tween::Advance(float frameDelta) {
  float dt = frameDelta * timeScale;
  if (dt <= 0.0f) return;
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    // The part of the frame beyond the delay is played: delay 0.5, elapsed 0.4 and dt 0.3 leave
    // 0.2.
    dt = delayElapsed - delay;
    delayElapsed = delay;
  }
  GoForward(static_cast<double>(completedLoops) * duration + position + dt);
}

void Tween::GoForward(double time) {
  if (!started) {
    started = true;
    Startup();
    if (!alive) return;
    if (OnStart.HasListeners()) {
      OnStart.Raise();
      if (!alive) return;
    }
  }
  const bool endless = loops < 0;
  int steps = 0;
  bool finished = false;
  if (duration <= 0.0f) {
    // A zero-length tween plays all its loops at once; an endless one counts as one loop.
    const int count = endless ? 1 : loops;
    Apply(count - 1, 1.0f);
    steps = count - completedLoops;
    completedLoops = count;
    position = 0.0;
    finished = true;
  } else {
    for (;;) {
      const double loopEnd = static_cast<double>(completedLoops + 1) * duration;
      // A time exactly on a loop's end counts as past it. For an endless tween of duration 2, time
      // 5 ends two loops and rests at position 1 of loop 2.
      if (time < loopEnd) {
        position = time - static_cast<double>(completedLoops) * duration;
        Apply(completedLoops, static_cast<float>(position / duration));
        break;
      }
      ++steps;
      if (!endless && completedLoops + 1 >= loops) {
        completedLoops = loops;
        position = duration;
        Apply(loops - 1, 1.0f);
        finished = true;
        break;
      }
      FinishLoop(completedLoops);
      if (!alive) return;
      ++completedLoops;
    }
  }
  if (!alive) return;
  complete = finished;
  if (OnUpdate.HasListeners()) {
    OnUpdate.Raise();
    if (!alive) return;
  }
  for (int i = 0; i < steps && OnStepComplete.HasListeners(); ++i) {
    OnStepComplete.Raise();
    if (!alive) return;
  }
  // The kill at the end reads complete again instead of finished, so an OnComplete handler that
  // calls Restart keeps the tween alive.
  if (!finished) return;
  if (OnComplete.HasListeners()) {
    OnComplete.Raise();
    if (!alive) return;
  }
  // Nested tweens stay with their sequence, which may rewind them.
  if (autoKill && !parent && complete) KillNow();
}

void Tween::Seek(double time) {
  if (!started) return;
  if (time <= 0.0) {
    completedLoops = 0;
    position = 0.0;
    complete = false;
    Apply(0, 0.0f);
    return;
  }
  // The end is shown as the last loop at 1, not the next loop at 0: for 2 loops of 3 seconds, time
  // 6 would otherwise give loop 2, which does not exist.
  if (duration <= 0.0f || time >= FullDuration()) {
    const int count = loops < 0 ? 1 : loops;
    completedLoops = count;
    position = duration;
    complete = true;
    Apply(count - 1, 1.0f);
    return;
  }
  const int loop = static_cast<int>(std::floor(time / duration));
  completedLoops = loop;
  position = time - static_cast<double>(loop) * duration;
  complete = false;
  Apply(loop, static_cast<float>(position / duration));
}

// ---------------------------------------------------------------------------------------------

int KillTweensOf(const Object& target, bool complete) { return TweenSystem::Current().KillTweensOf(target, complete); }

bool IsTweening(const Object& target) { return TweenSystem::Current().IsTweening(target); }

}  // namespace Engine
