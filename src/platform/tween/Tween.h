#pragma once
// A running animation of the tween engine: a tweener (one value through a getter and a setter)
// or a sequence of them. A tween is made playing and belongs to the current runtime's
// TweenSystem, which advances it once per frame by game time, or by real time after
// SetUpdate(true). It waits its delay, reads its start value when it starts, plays its loops and
// then completes: the value is at its end, OnComplete runs and, unless SetAutoKill(false), the
// tween is killed. Kill stops it where it is (or at its end, with complete = true); OnKill runs
// on every kill, also when its target object is destroyed, which kills it before it touches the
// target again. A TweenHandle stays safe to use after the end: its tween just reads as inactive
// and ignores controls. Callbacks may kill, complete or create tweens, and destroy objects.
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>

#include "platform/core/math/AnimationCurve.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace Engine {

class Object;
class Sequence;
class TweenSystem;
template <class T>
class Tweener;

class Tween;
using TweenHandle = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween();

  // A tween of any float, glm vector, glm::quat (spherical, the short way) or Color value. When the
  // getter or setter reaches into an object, give it that object as its target (SetTarget, or the
  // form below) so the tween dies with it instead of touching it after.
  template <class T>
  static std::shared_ptr<Tweener<T>> To(std::type_identity_t<std::function<T()>> getter,
                                        std::type_identity_t<std::function<void(T)>> setter, T end,
                                        float duration);
  template <class T>
  static std::shared_ptr<Tweener<T>> To(Object& target, std::type_identity_t<std::function<T()>> getter,
                                        std::type_identity_t<std::function<void(T)>> setter, T end,
                                        float duration);

  // Settings. Delay, loops, relative and From count only until the tween starts.
  Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
  // A custom ease: the curve over its own time span, so its keys usually run from 0 to 1.
  Tween& SetEase(AnimationCurve curve);
  // loops -1 plays endlessly; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // true: advances by real (unscaled) time, so it runs while the game is paused.
  Tween& SetUpdate(bool unscaled);
  // Multiplies the frame's delta; may change at any time (negative counts as 0).
  Tween& SetTimeScale(float scale);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // The object this tween animates: it is killed when that object is destroyed, and found by
  // KillTweensOf. Shortcuts set it to the object they were given. The object must be owned by the
  // engine (a scene object, a component, an asset): one without an owner counts as destroyed.
  Tween& SetTarget(Object& target);
  Tween& SetAutoKill(bool autoKill);

  // A handle to this tween (for chains: `TweenHandle t = DOMove(...)->SetEase(e).Handle();`).
  TweenHandle Handle() { return shared_from_this(); }

  Ease GetEase() const { return ease; }
  float TimeScale() const { return timeScale; }
  bool IsUnscaled() const { return unscaled; }
  bool IsRelative() const { return relative; }
  float Delay() const { return delay; }
  int Loops() const { return loops; }
  LoopType GetLoopType() const { return loopType; }
  // The target while it lives; null when none was set or it has been destroyed.
  Object* Target() const { return target.Get(); }
  // Whether `object` is the live target: a destroyed target's memory may hold another object by now.
  bool HasTarget(const Object& object) const {
    const Object* live = target.Get();
    return live && live == &object;
  }

  // Hands a newly made tween to the current runtime's TweenSystem (the factories of the tween
  // kinds call it); throws std::logic_error when that runtime has no TweenSystem.
  static void Launch(const TweenHandle& tween);

  // Controls. A nested tween (inside a sequence) is driven by its sequence and ignores them,
  // except Kill, which stops it within the sequence.
  void Play();
  void Pause();
  void TogglePause();
  // Back to the start value and playing again; the start values read at the first start are kept.
  void Restart(bool includeDelay = true);
  // Jumps to the end of the last loop, with every callback; endless loops have no end and ignore it.
  void Complete();
  void Kill(bool complete = false);

  bool IsActive() const { return alive; }
  // Active, not paused and not complete (also while waiting its delay).
  bool IsPlaying() const { return alive && playing && !complete; }
  bool IsComplete() const { return complete; }
  bool IsNested() const { return parent != nullptr; }
  bool HasStarted() const { return started; }
  // Seconds played, delay excluded; with includeLoops false, within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // One loop, or every loop (infinite for endless loops).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const { return completedLoops; }

 protected:
  Tween(float duration, Ease defaultEase);

  // Reads the start value (first start only).
  virtual void Startup() = 0;
  // Shows the state at eased time `eased` (0 start, 1 end; may overshoot) of a loop that began
  // `increments` changes after the start value (incremental loops).
  virtual void Render(float eased, int increments) = 0;
  // Called at the end of a loop that another follows (sequences rewind their children here).
  virtual void FinishLoop(int loop) {}
  // Drops what the tween holds (callbacks, getters, children) once it is out of every list.
  virtual void Release();
  virtual void KillChildren() {}

  // Whether Render draws a loop backwards (yoyo).
  bool Backwards(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }
  // Renders loop `loop` at normalised time t (before yoyo and easing).
  void Apply(int loop, float t);
  bool Alive() const { return alive; }

  float duration;
  bool relative = false;

 private:
  friend class TweenSystem;
  friend class Sequence;

  float EaseAt(float t) const;
  double FullDuration() const;
  bool HasDeadTarget() const { return targetSet && !target.Get(); }
  // Advances a root tween by one frame's delta (already chosen: scaled or unscaled).
  void Advance(float frameDelta);
  // Moves forward to `time` (seconds since the first loop began) and raises the callbacks.
  void GoForward(double time);
  // Moves to `time` without callbacks (sequences going backwards and rewinding).
  void Seek(double time);
  // Kills now, raising OnKill: itself first, then its children.
  void KillNow();

  // The per-frame state first, the rest after it.
  bool alive = true;
  bool playing = true;
  bool started = false;
  bool complete = false;
  bool unscaled = false;
  bool autoKill = true;
  LoopType loopType = LoopType::Restart;
  Ease ease;
  int loops = 1;
  int completedLoops = 0;
  double position = 0.0;  // seconds within the current loop
  float delay = 0.0f;
  float delayElapsed = 0.0f;
  float timeScale = 1.0f;
  float overshootOrAmplitude = kDefaultOvershoot;
  float period = 0.0f;
  Sequence* parent = nullptr;
  bool targetSet = false;
  std::unique_ptr<AnimationCurve> curve;
  Ref<Object> target;

 public:
  // Callbacks (declared last, after the state the frame loop reads).
  Event<> OnStart;         // first start, after the delay, once the start value is read
  Event<> OnUpdate;        // after every change of the value
  Event<> OnStepComplete;  // at the end of each loop
  Event<> OnComplete;      // at the end of the last loop
  Event<> OnKill;          // when killed, however
};

// Kills every tween whose target is `target`, and the tweens of that target inside sequences
// (the sequence plays on without them); with complete, each jumps to its end first. Answers how
// many were killed.
int KillTweensOf(const Object& target, bool complete = false);
bool IsTweening(const Object& target);

}  // namespace Engine

#include "platform/tween/Tweener.h"
