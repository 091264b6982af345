#pragma once
// The frame system that advances every enabled Animator of a runtime: in FrameUpdate after the
// tweens by the frame's game-time delta (real delta for updateMode UnscaledTime), or in each fixed
// step for AnimatePhysics. Made with the runtime, one per runtime; animators enabled while no
// system exists are not advanced (Animator::Update still moves them by hand).
#include <vector>

#include "platform/core/Runtime.h"

namespace Engine {

class Animator;

class AnimatorSystem final : public FrameSystem {
 public:
  explicit AnimatorSystem(Runtime& runtime);
  ~AnimatorSystem() override;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  // The current runtime's system, or null.
  static AnimatorSystem* Find();

  // After the tweens (-100).
  int Order() const override { return 100; }
  void FrameUpdate() override;
  void FixedStep(float fixedDelta) override;

  size_t Count() const { return animators.size() - holes; }

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  template <class F>
  void Walk(F&& advance);

  Runtime& runtime;
  std::vector<Animator*> animators;
  size_t holes = 0;
  int walking = 0;
};

}  // namespace Engine
