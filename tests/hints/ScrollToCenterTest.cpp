// Scrolling a list so that an entry sits in the middle of its viewport: a 200 x 100 view over a
// 400-unit-high content that starts scrolled to its top.
#include <gtest/gtest.h>

#include "hints/screen/UIExtensions.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "support/UiSceneTest.h"

namespace {

using Engine::Testing::UiSceneTest;

class ScrollToCenterTest : public UiSceneTest {
 public:
  Engine::Canvas& canvas = AddCanvas();
  Engine::RectTransform& view = AddRect("View", canvas.gameObject(), At({0, 0}, {200, 100}));
  Engine::RectTransform& content = AddRect("Content", view.gameObject(), At({0, -300}, {200, 100}));
  Engine::ScrollRect& scroll = view.gameObject().AddComponent<Engine::ScrollRect>();

  ScrollToCenterTest() {
    scroll.SetContent(&content);
    scroll.SetVertical(true);
    scroll.SetHorizontal(false);
  }
};

TEST_F(ScrollToCenterTest, an_entry_is_centred_and_positions_clamp_at_the_ends) {
  struct Case {
    float bottom;    // of a 20-unit entry, from the content's bottom
    float expected;  // vertical normalized position afterwards
  };
  const Case cases[] = {{340, 1.0f}, {380, 1.0f}, {190, 0.5f}, {0, 0.0f}};
  for (const Case& c : cases) {
    scroll.SetNormalizedPosition({0.0f, 1.0f});
    ASSERT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    Engine::RectTransform& entry = AddRect("Entry", content.gameObject(), At({0, c.bottom}, {200, c.bottom + 20}));
    UIExtensions::ScrollToCenter(scroll, &entry, 0.0f).Forget();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), c.expected, 1e-4) << "entry at " << c.bottom;
    Engine::DestroyImmediate(entry.gameObject());
  }
}

TEST_F(ScrollToCenterTest, a_content_no_larger_than_its_viewport_does_not_scroll) {
  content.SetSizeDelta({200, 100});
  content.SetAnchoredPosition({0, 0});
  Engine::RectTransform& entry = AddRect("Entry", content.gameObject(), At({0, 0}, {200, 20}));
  UIExtensions::ScrollToCenter(scroll, &entry, 0.0f).Forget();
  EXPECT_EQ(content.AnchoredPosition(), glm::vec2(0, 0));
}

}  // namespace
