/*
 * Layers clip replacements over another controller while leaving its states and transitions alone.
 * StateMachine, Resolve and Version each ask the base first, so override controllers can be
 * stacked and the call runs down the chain. Every change to the base or the overrides raises
 * `version`, which lets a user of resolved clips notice that they are out of date.
 */
#include "platform/animation/AnimatorOverrideController.h"

#include <fmt/format.h>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void AnimationClipOverride::Reflect(TypeBuilder<AnimationClipOverride>& t) {
  t.Field("originalClip", &AnimationClipOverride::originalClip).Field("overrideClip", &AnimationClipOverride::overrideClip);
}

void AnimatorOverrideController::Reflect(TypeBuilder<AnimatorOverrideController>& t) {
  t.Field("runtimeAnimatorController", &AnimatorOverrideController::base)
      .Field("overrides", &AnimatorOverrideController::overrides);
}
BRASK_REGISTER_ASSET(AnimatorOverrideController);

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::Make(
    std::shared_ptr<RuntimeAnimatorController> base) {
  auto controller = std::make_shared<AnimatorOverrideController>();
  ObjectAccess::SetSelf(*controller, controller);
  controller->SetRuntimeAnimatorController(std::move(base));
  return controller;
}

void AnimatorOverrideController::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> value) {
  // StateMachine, Resolve and Version recurse into the base, so being its own base would never
  // end. The previous base is kept.
  if (value.get() == this) {
    Debug::LogWarning(fmt::format("AnimatorOverrideController '{}' cannot override itself", Name()));
    return;
  }
  base = std::move(value);
  ++version;
}

// Null means either no entry or an entry whose clip is null.
std::shared_ptr<AnimationClip> AnimatorOverrideController::Get(std::string_view name) const {
  for (const auto& o : overrides)
    if (o.originalClip == name) return o.overrideClip;
  return nullptr;
}

// A null clip leaves the entry in the list, still counted by overridesCount, and Resolve passes
// over it.
void AnimatorOverrideController::Set(std::string_view name, std::shared_ptr<AnimationClip> clip) {
  ++version;
  for (auto& o : overrides) {
    if (o.originalClip == name) {
      o.overrideClip = std::move(clip);
      return;
    }
  }
  overrides.push_back({std::string(name), std::move(clip)});
}

void AnimatorOverrideController::ApplyOverrides(std::vector<AnimationClipOverride> value) {
  overrides = std::move(value);
  ++version;
}

const AnimatorController* AnimatorOverrideController::StateMachine() const {
  return base ? base->StateMachine() : nullptr;
}

const AnimationClip* AnimatorOverrideController::Resolve(const AnimationClip* original) const {
  // Names are matched against the base's result, not the original. If the base turns A into a clip
  // named B, an entry for "B" applies here and one for "A" doesn't. The replacement isn't looked
  // up again in this list.
  const AnimationClip* clip = base ? base->Resolve(original) : original;
  if (!clip) return nullptr;
  for (const auto& o : overrides)
    if (o.overrideClip && o.originalClip == clip->Name()) return o.overrideClip.get();
  return clip;
}

// Mixes in the base's version so that a change further down the chain shows here too. With 2 here
// and 3 in the base, the result is 2 + 3 * 7919 = 23759.
unsigned AnimatorOverrideController::Version() const { return version + (base ? base->Version() * 7919u : 0u); }

void AnimatorOverrideController::OnLoaded() {
  // Loading fills the bound fields without going through the setters, so the change is counted
  // here, before the early return.
  ++version;
  const AnimatorController* machine = StateMachine();
  if (!machine) {
    Debug::LogWarning(fmt::format("AnimatorOverrideController '{}' has no base controller", Name()));
    return;
  }
  for (const auto& o : overrides) {
    bool found = false;
    for (const auto& layer : machine->layers())
      for (const auto& state : layer.states) found = found || (state.motion && state.motion->Name() == o.originalClip);
    if (!found)
      Debug::LogWarning(fmt::format("AnimatorOverrideController '{}': the base plays no clip '{}'", Name(),
                                    o.originalClip));
  }
}

}  // namespace Engine
