/*
 * Measures rectangles in a viewport's local space and turns the gap between two centres into a
 * change of normalized scroll position. ScrollToCenter boxes the target with TransformBoundsTo,
 * has NormalizeScrollDistance convert the gap for each enabled axis, then sets the position
 * directly or tweens to it. The box calculations share one static corner buffer.
 */
#include "hints/screen/UIExtensions.h"

#include <algorithm>
#include <vector>

#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/ScrollRect.h"

// Scratch space overwritten by each TransformBoundsTo call with a rectangle; results are returned
// by value, so nothing needs to read it afterwards.
std::array<glm::vec3, 4> UIExtensions::corners{};

namespace {
// Without an assigned viewport the scroll view's own rectangle serves, so its object must then
// carry a RectTransform.
Engine::RectTransform& ViewportOf(Engine::ScrollRect& scroll) {
  if (Engine::RectTransform* viewport = scroll.Viewport()) return *viewport;
  return *scroll.gameObject().GetComponent<Engine::RectTransform>();
}
}  // namespace

UIExtensions::Bounds UIExtensions::TransformBoundsTo(Engine::RectTransform* rect, Engine::Transform& transform) {
  if (!rect) return {};
  corners = rect->GetWorldCorners();
  const glm::mat4 toLocal = transform.WorldToLocalMatrix();
  // Both ends start at a real corner, because the default zero box would pull the origin into the
  // result.
  Bounds box{glm::vec3(toLocal * glm::vec4(corners[0], 1.0f)), glm::vec3(toLocal * glm::vec4(corners[0], 1.0f))};
  for (const glm::vec3& corner : corners) {
    const glm::vec3 local(toLocal * glm::vec4(corner, 1.0f));
    box.min = glm::min(box.min, local);
    box.max = glm::max(box.max, local);
  }
  return box;
}

float UIExtensions::NormalizeScrollDistance(Engine::ScrollRect& scroll, int axis, float distance) {
  Engine::RectTransform& viewport = ViewportOf(scroll);
  const glm::vec2 viewportSize = viewport.Rect().Size();
  const Bounds content = scroll.Content() ? TransformBoundsTo(scroll.Content(), viewport.transform()) : Bounds{};
  // With content 1000 high and a viewport of 400, 600 can scroll, so a distance of 150 becomes
  // 0.25.
  const float scrollable = content.Size()[axis] - viewportSize[axis];
  if (scrollable <= 0.0f) return 0.0f;
  return distance / scrollable;
}

Engine::Task<> UIExtensions::ScrollToCenter(Engine::ScrollRect& scroll, Engine::RectTransform* target, float duration) {
  Engine::RectTransform& viewport = ViewportOf(scroll);
  const Bounds box = TransformBoundsTo(target, viewport.transform());
  // A target centred 150 below the viewport's centre gives offset.y = 150; with 600 scrollable,
  // position.y drops from 1.0 to 0.75.
  const glm::vec2 offset = viewport.Rect().Center() - glm::vec2(box.Center());
  glm::vec2 position = scroll.NormalizedPosition();
  if (scroll.Vertical())
    position.y = std::clamp(position.y - NormalizeScrollDistance(scroll, 1, offset.y), 0.0f, 1.0f);
  if (scroll.Horizontal())
    position.x = std::clamp(position.x - NormalizeScrollDistance(scroll, 0, offset.x), 0.0f, 1.0f);
  if (duration <= 0.0f) {
    scroll.SetNormalizedPosition(position);
    co_return;
  }
  Engine::ScrollRect* view = &scroll;
  Engine::TweenHandle tween = Engine::Tween::To<glm::vec2>(
                                  scroll, [view] { return view->NormalizedPosition(); },
                                  [view](glm::vec2 value) { view->SetNormalizedPosition(value); }, position, duration)
                                  ->Handle();
  Engine::Task<> done = Orvalis::Utils::Extensions::DOTweenExtensions::DOAsync(tween);
  co_await done;
}
