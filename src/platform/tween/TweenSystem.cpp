/*
 * Keeps the runtime's list of tweens and advances the root ones once per frame; nested tweens are
 * left to their sequence. The walking counter is above zero while a list is being walked, and Add
 * then puts new tweens in added, which Merge appends once the outermost walk is over. A killed
 * tween stays in its list, marked dead, until the end of Update releases and removes it, so the
 * other methods check alive themselves.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/CallbackGuard.h"
#include "platform/core/Debug.h"
#include "platform/tween/Sequence.h"

namespace Engine {

TweenSystem::TweenSystem(Runtime& owner) : runtime(owner) {
  if (runtime.FindSystem<TweenSystem>()) throw std::logic_error("TweenSystem: the runtime already has one");
  tweens.reserve(256);
  added.reserve(64);
  runtime.AddSystem(*this);
}

TweenSystem::~TweenSystem() {
  runtime.RemoveSystem(*this);
  for (auto* list : {&tweens, &added}) {
    for (auto& tween : *list) {
      // Marked dead directly and not through KillNow, so no OnKill handler runs during teardown,
      // while handles kept elsewhere read as inactive.
      tween->alive = false;
      tween->playing = false;
      tween->Release();
    }
    list->clear();
  }
}

TweenSystem& TweenSystem::Current() {
  TweenSystem* system = Runtime::HasCurrent() ? Runtime::Current().FindSystem<TweenSystem>() : nullptr;
  if (!system) throw std::logic_error("No TweenSystem is running: tweens need a TweenSystem made with the Runtime");
  return *system;
}

void TweenSystem::Add(const TweenHandle& tween) {
  if (walking > 0) added.push_back(tween);
  else tweens.push_back(tween);
}

void TweenSystem::Merge() {
  if (added.empty()) return;
  tweens.insert(tweens.end(), added.begin(), added.end());
  added.clear();
}

void TweenSystem::FrameUpdate() {
  const TimeState& clock = runtime.Clock();
  Update(clock.deltaTime, clock.unscaledDeltaTime);
}

void TweenSystem::Update(float scaledDelta, float unscaledDelta) {
  ++walking;
  // New tweens go to `added`, so the list keeps its size and place during the pass.
  const size_t count = tweens.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens[i];
    if (!tween.alive || tween.parent) continue;
    // A callback's event goes on past a failing handler; the failure still kills its tween.
    HandlerFailureCapture callbacks;
    try {
      // Checked before playing and complete, so a paused or finished tween is also killed once its
      // target is gone.
      if (tween.HasDeadTarget()) {
        tween.KillNow();
        continue;
      }
      if (!tween.playing || tween.complete) continue;
      tween.Advance(tween.unscaled ? unscaledDelta : scaledDelta);
    } catch (const std::exception& e) {
      Debug::LogError(fmt::format("A tween callback failed and the tween was killed: {}", e.what()));
      tween.KillNow();
    }
    const std::vector<std::exception_ptr> failures = callbacks.Take();
    for (const std::exception_ptr& failure : failures)
      Debug::LogError(fmt::format("A tween callback failed and the tween was killed: {}",
                                  detail::DescribeException(failure)));
    if (!failures.empty() && tween.alive) tween.KillNow();
  }
  --walking;
  // Drop the dead (releasing what they hold) and the nested, in place.
  auto end = std::remove_if(tweens.begin(), tweens.end(), [](const TweenHandle& t) {
    if (!t->alive) {
      // Release clears the callbacks, so it waits until the pass is over and none of this pass's
      // handlers is still running.
      t->Release();
      return true;
    }
    return t->parent != nullptr;
  });
  tweens.erase(end, tweens.end());
  if (walking == 0) Merge();
}

template <class F>
int TweenSystem::ForEachRoot(F&& visit) {
  int count = 0;
  // A counter and not a flag: a callback inside Update may get here, and walking then drops from 2
  // to 1, which holds back Merge until Update ends.
  ++walking;
  // By index and by copy: a callback may add tweens or drop the last handle of this one.
  for (auto* list : {&tweens, &added}) {
    // The size is read again each time, so tweens that handlers create during the walk land in
    // added and are visited too.
    for (size_t i = 0; i < list->size(); ++i) {
      TweenHandle tween = (*list)[i];
      if (tween->alive && !tween->parent) count += visit(*tween);
    }
  }
  --walking;
  if (walking == 0) Merge();
  return count;
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
  return ForEachRoot([&](Tween& tween) {
    // A root whose own target matches counts as one kill, even if it is a sequence; its nested
    // tweens are searched only when it does not match.
    if (tween.HasTarget(target)) {
      tween.Kill(complete);
      return 1;
    }
    if (auto* sequence = dynamic_cast<Sequence*>(&tween)) return sequence->KillNestedOf(target, complete);
    return 0;
  });
}

int TweenSystem::KillAll(bool complete) {
  return ForEachRoot([&](Tween& tween) {
    tween.Kill(complete);
    return 1;
  });
}

bool TweenSystem::IsTweening(const Object& target) const {
  for (auto* list : {&tweens, &added}) {
    for (const auto& tween : *list) {
      // Nested tweens can still be in the list until the next Update removes them; their sequence
      // answers for them below.
      if (!tween->alive || tween->parent) continue;
      if (tween->HasTarget(target)) return true;
      if (auto* sequence = dynamic_cast<const Sequence*>(tween.get()); sequence && sequence->HasNestedOf(target))
        return true;
    }
  }
  return false;
}

size_t TweenSystem::ActiveCount() const {
  size_t count = 0;
  for (auto* list : {&tweens, &added})
    for (const auto& tween : *list)
      if (tween->alive && !tween->parent) ++count;
  return count;
}

}  // namespace Engine
