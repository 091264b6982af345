#pragma once
// The frame system that plays every tween of a runtime. Made with the runtime (one per runtime),
// it advances each playing tween once per frame in FrameUpdate, after the per-frame waits and
// before the animators, by the frame's game-time delta or, for tweens set to unscaled update, by
// its real delta. A tween made during that pass (in a callback) first moves in the next frame.
// Destroying the system drops its tweens without running their callbacks.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/tween/Tween.h"

namespace Engine {

class TweenSystem final : public FrameSystem {
 public:
  explicit TweenSystem(Runtime& runtime);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The current runtime's system; throws std::logic_error when there is none.
  static TweenSystem& Current();

  // Before the default order (0), where the animators run.
  int Order() const override { return -100; }
  void FrameUpdate() override;
  // One pass over the tweens with these deltas (FrameUpdate passes the frame's).
  void Update(float scaledDelta, float unscaledDelta);

  // See Engine::KillTweensOf.
  int KillTweensOf(const Object& target, bool complete = false);
  int KillAll(bool complete = false);
  // A live tween of the target, playing or paused, also inside a sequence.
  bool IsTweening(const Object& target) const;
  // Live tweens that are not inside a sequence.
  size_t ActiveCount() const;

 private:
  friend class Tween;

  void Add(const TweenHandle& tween);
  template <class F>
  int ForEachRoot(F&& visit);
  void Merge();

  Runtime& runtime;
  std::vector<TweenHandle> tweens;  // roots in creation order; nested and dead ones until the next pass
  std::vector<TweenHandle> added;   // made while the list is being walked
  int walking = 0;
};

}  // namespace Engine
