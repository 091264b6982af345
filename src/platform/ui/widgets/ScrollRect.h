#pragma once
// A scroll view: a content rectangle larger than its viewport, moved by dragging inside the view
// along the axes it allows. The content is held so that it always covers the viewport: a drag
// stops at the content's edges (no elastic overshoot, no inertia). A content no longer than the
// viewport on an axis does not move on it. The normalized position is (0, 0) with the content's
// lower left corner at the viewport's, (1, 1) with its upper right there; onValueChanged is
// invoked with it after every move.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/events/UiEvent.h"

namespace Engine {

class RectTransform;
template <class T>
class TypeBuilder;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  using ScrollRectEvent = UiEvent<glm::vec2>;

  ScrollRectEvent onValueChanged;

  RectTransform* Content() const { return content.Get(); }
  void SetContent(RectTransform* value) { content = value; }
  // The viewport's rectangle; the scroll view's own when none is set.
  RectTransform* Viewport() const;
  bool Horizontal() const { return horizontal; }
  void SetHorizontal(bool value) { horizontal = value; }
  bool Vertical() const { return vertical; }
  void SetVertical(bool value) { vertical = value; }

  // (0, 0) without a content, or on an axis where it does not scroll.
  glm::vec2 NormalizedPosition() const;
  // Each part is clamped to [0, 1]; an axis that does not scroll keeps its place.
  void SetNormalizedPosition(glm::vec2 value);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  bool Dragging() const { return dragging; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  friend void Reflect(TypeBuilder<ScrollRect>& t);

 protected:
  void OnDisable() override { dragging = false; }

 private:
  struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
  };
  static Bounds WorldBounds(const RectTransform& rect);
  // Moves the content by a world-space offset, held so that it covers the viewport.
  void MoveContent(glm::vec2 offset);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  bool dragging = false;
};

}  // namespace Engine
