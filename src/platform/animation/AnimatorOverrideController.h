#pragma once
// Plays a base controller's state machine with clips replaced by the name of the clip they
// replace. Level data: {"type": "AnimatorOverrideController", "runtimeAnimatorController":
// "anim/Arms.json", "overrides": [{"originalClip": "Take", "overrideClip": "anim/TakeKey.json"}]}.
// An override naming no clip of the base is reported and kept (it applies if the base changes);
// a base that is itself an override controller plays that one's result.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/RuntimeAnimatorController.h"

namespace Engine {

template <class T>
class TypeBuilder;

struct AnimationClipOverride {
  std::string originalClip;
  std::shared_ptr<AnimationClip> overrideClip;  // none: the original plays

  static void Reflect(TypeBuilder<AnimationClipOverride>& t);
};

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  static std::shared_ptr<AnimatorOverrideController> Make(std::shared_ptr<RuntimeAnimatorController> base = nullptr);

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return base; }
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> value);

  // The clip replacing the one named; null when it is not overridden.
  std::shared_ptr<AnimationClip> Get(std::string_view originalClipName) const;
  // Replaces (or, with null, restores) the clip named.
  void Set(std::string_view originalClipName, std::shared_ptr<AnimationClip> clip);
  int overridesCount() const { return static_cast<int>(overrides.size()); }
  const std::vector<AnimationClipOverride>& GetOverrides() const { return overrides; }
  void ApplyOverrides(std::vector<AnimationClipOverride> value);

  const AnimatorController* StateMachine() const override;
  const AnimationClip* Resolve(const AnimationClip* original) const override;
  unsigned Version() const override;

  void OnLoaded() override;
  static void Reflect(TypeBuilder<AnimatorOverrideController>& t);

 private:
  std::shared_ptr<RuntimeAnimatorController> base;
  std::vector<AnimationClipOverride> overrides;
  unsigned version = 1;
};

}  // namespace Engine
