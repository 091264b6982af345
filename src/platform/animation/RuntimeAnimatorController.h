#pragma once
// What an Animator plays: an AnimatorController, or an AnimatorOverrideController that plays a
// base controller's state machine with some clips replaced.
#include <memory>
#include <vector>

#include "platform/level/assets/DataAsset.h"

namespace Engine {

class AnimationClip;
class AnimatorController;

class RuntimeAnimatorController : public DataAsset {
 public:
  // The state machine played; null for an override controller without a base.
  virtual const AnimatorController* StateMachine() const = 0;
  // The clip played where the state machine names `original` (null stays null).
  virtual const AnimationClip* Resolve(const AnimationClip* original) const = 0;
  // Changes whenever Resolve may answer differently, so animators re-read their clips.
  virtual unsigned Version() const = 0;
  // Every clip played, once each, in state order.
  std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

}  // namespace Engine
