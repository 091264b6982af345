/*
 * Keeps a flat list of animator pointers and walks it once per frame and once per fixed step, each
 * animator's mode deciding which of the two moves it. An animator remembers its own index in the
 * list, so leaving is a single write of null. The holes this leaves are squeezed out at the end of
 * a walk, once no outer walk is still running.
 */
#include "platform/animation/AnimatorSystem.h"

#include <stdexcept>

#include "platform/animation/Animator.h"

namespace Engine {

AnimatorSystem::AnimatorSystem(Runtime& owner) : runtime(owner) {
  if (runtime.FindSystem<AnimatorSystem>()) throw std::logic_error("AnimatorSystem: the runtime already has one");
  animators.reserve(64);
  runtime.AddSystem(*this);
}

AnimatorSystem::~AnimatorSystem() {
  runtime.RemoveSystem(*this);
  // Animators can outlive the system, so their back pointers are cleared here.
  for (Animator* a : animators)
    if (a) {
      a->system = nullptr;
      a->systemIndex = -1;
    }
}

AnimatorSystem* AnimatorSystem::Find() {
  return Runtime::HasCurrent() ? Runtime::Current().FindSystem<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Add(Animator& animator) {
  if (animator.system == this) return;
  animator.system = this;
  animator.systemIndex = static_cast<int>(animators.size());
  animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  if (animator.system != this) return;
  // Erasing instead would shift the entries under a running walk and make the other animators'
  // systemIndex wrong.
  animators[static_cast<size_t>(animator.systemIndex)] = nullptr;
  ++holes;
  animator.system = nullptr;
  animator.systemIndex = -1;
}

template <class F>
void AnimatorSystem::Walk(F&& advance) {
  ++walking;
  // Animators enabled during the pass are appended and first move next frame.
  const size_t count = animators.size();
  for (size_t i = 0; i < count; ++i)
    if (Animator* a = animators[i]) advance(*a);
  // Only the outermost walk compacts, as an outer one still counts by index. [a, null, c] becomes
  // [a, c], and c's systemIndex drops from 2 to 1.
  if (--walking > 0 || holes == 0) return;
  size_t out = 0;
  for (Animator* a : animators) {
    if (!a) continue;
    a->systemIndex = static_cast<int>(out);
    animators[out++] = a;
  }
  animators.resize(out);
  holes = 0;
}

void AnimatorSystem::FrameUpdate() {
  const TimeState& clock = runtime.Clock();
  Walk([&](Animator& a) {
    if (a.mode == AnimatorUpdateMode::AnimatePhysics) return;
    a.Update(a.mode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
  });
}

void AnimatorSystem::FixedStep(float fixedDelta) {
  Walk([&](Animator& a) {
    if (a.mode == AnimatorUpdateMode::AnimatePhysics) a.Update(fixedDelta);
  });
}

}  // namespace Engine
