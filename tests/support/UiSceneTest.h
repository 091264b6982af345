#pragma once
// The scene fixture with user-interface helpers: an event system, a 1920x1080 screen (restored
// after each test), and builders for canvases, rectangles and images laid out by anchors.
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/Display.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/layout/RectTransform.h"
#include "support/SceneTest.h"

namespace Engine::Testing {

class UiSceneTest : public SceneTest {
 public:
  struct Layout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f};
    glm::vec2 position{0.0f};
  };

  EventSystem& AddEventSystem() { return Create("EventSystem").AddComponent<EventSystem>(); }

  Canvas& AddCanvas(std::string name = "Canvas", int sortingOrder = 0) {
    Canvas& canvas = Create(std::move(name)).AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
  }

  RectTransform& AddRect(std::string name, GameObject& parent, const Layout& layout) {
    GameObject& object = Create(std::move(name), &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(layout.anchorMin);
    rect.SetAnchorMax(layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.size);
    rect.SetAnchoredPosition(layout.position);
    return rect;
  }

  Image& AddImage(std::string name, GameObject& parent, const Layout& layout) {
    return AddRect(std::move(name), parent, layout).gameObject().AddComponent<Image>();
  }

  // A rectangle from `min` to `max` measured from the parent rectangle's lower left corner (screen
  // pixels, directly on a canvas of scale 1).
  static Layout At(glm::vec2 min, glm::vec2 max) {
    return {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), max - min, min};
  }
};

}  // namespace Engine::Testing
