/*
 * Combines the canvas groups on an object and its parents into one opacity or one yes-or-no
 * answer. The queries share the walk in ForEachGroup and differ in their visitor: the opacity
 * query multiplies through the whole chain, while the Find queries stop at the nearest group that
 * matches. The two Allow queries are Find queries tested for null, so a verdict and the group
 * named for it rest on the same walk.
 */
#include "platform/ui/layout/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/reflection/Reflection.h"

namespace Engine {
namespace {
// Visits the groups that count for `object`, nearest first, until `visit` answers false.
template <class F>
void ForEachGroup(const GameObject& object, bool stopAtSortingCanvas, F&& visit) {
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    // An object can hold several groups. One that ignores its parents ends the walk after this
    // object, so its siblings still count.
    bool last = false;
    for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      if (!visit(*group)) return;
      if (group->IgnoreParentGroups()) last = true;
    }
    if (last) return;
    // Checked after the groups on the same object, so a group on the sorting canvas itself still
    // counts.
    if (stopAtSortingCanvas)
      if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->OverrideSorting()) return;
  }
}
}  // namespace

void CanvasGroup::Awake() {
  // NaN compares false with both bounds, so clamping would not remove it.
  if (std::isnan(alpha)) {
    Debug::LogWarning(fmt::format("CanvasGroup '{}': 'alpha' is not a number; using 1", transform().Path()));
    alpha = 1.0f;
  }
  alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetAlpha(float value) {
  if (std::isnan(value)) {
    Debug::LogWarning(fmt::format("CanvasGroup '{}': alpha is not a number; keeping {}", transform().Path(), alpha));
    return;
  }
  alpha = std::clamp(value, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float result = 1.0f;
  ForEachGroup(object, false, [&](const CanvasGroup& g) {
    // Two nested groups at 0.5 give 0.25.
    result *= g.alpha;
    return true;
  });
  return result;
}

CanvasGroup* CanvasGroup::FindNonInteractable(const GameObject& object) {
  CanvasGroup* found = nullptr;
  ForEachGroup(object, false, [&](CanvasGroup& g) {
    if (!g.interactable) found = &g;
    return found == nullptr;
  });
  return found;
}

CanvasGroup* CanvasGroup::FindNonBlocking(const GameObject& object) {
  CanvasGroup* found = nullptr;
  ForEachGroup(object, true, [&](CanvasGroup& g) {
    if (!g.blocksRaycasts) found = &g;
    return found == nullptr;
  });
  return found;
}

CanvasGroup* CanvasGroup::FindInvisible(const GameObject& object) {
  CanvasGroup* found = nullptr;
  ForEachGroup(object, false, [&](CanvasGroup& g) {
    // One zero makes the whole product zero, so a single such group is enough.
    if (g.alpha <= 0.0f) found = &g;
    return found == nullptr;
  });
  return found;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) { return FindNonInteractable(object) == nullptr; }
bool CanvasGroup::GroupsAllowRaycasts(const GameObject& object) { return FindNonBlocking(object) == nullptr; }

void Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

BRASK_REGISTER_COMPONENT(CanvasGroup);

}  // namespace Engine
