/*
 * Checks the arithmetic that turns anchors, pivot, size delta and anchored position into
 * rectangles and screen pixels, and the reverse mapping from a screen point into local space.
 * Tests read results straight after a change with no frame step between, so they also require
 * layout to be current whenever it is read. The scaler's formula is checked first through a static
 * function and then on a live canvas that is resized.
 */
#include <array>

#include <gtest/gtest.h>

#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "support/UiSceneTest.h"

namespace Engine::Testing {
namespace {

// The tolerance absorbs float rounding from combined anchors, scales and rotations. The vec3
// overload drops z and compares only the position on the screen plane.
void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
void ExpectVec(glm::vec3 actual, glm::vec2 expected) { ExpectVec(glm::vec2(actual.x, actual.y), expected); }
void ExpectRect(const Rect& actual, const Rect& expected) {
  ExpectVec(actual.Min(), expected.Min());
  ExpectVec(actual.Size(), expected.Size());
}

// Laid out directly on a 1920x1080 canvas of scale 1: the canvas rectangle is (-960, -540, 1920,
// 1080) around its pivot, which sits at the screen's centre (960, 540).
struct LayoutCase {
  const char* name;
  UiSceneTest::Layout layout;
  Rect rect;                // in the object's own space
  glm::vec2 localPosition;  // in the canvas's space
};

class UiRectLayoutTest : public UiSceneTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(UiRectLayoutTest, lays_out_the_rectangle_and_its_position_from_anchors_pivot_and_size) {
  Canvas& canvas = AddCanvas();
  RectTransform& rect = AddRect("Child", canvas.gameObject(), GetParam().layout);
  ExpectRect(rect.Rect(), GetParam().rect);
  ExpectVec(rect.transform().LocalPosition(), GetParam().localPosition);
  ExpectVec(rect.AnchoredPosition(), GetParam().layout.position);
}

// Size is the anchor span times the parent size plus the size delta, and the minimum is minus
// pivot times size. For stretched_with_a_margin that gives 1920 - 100 = 1820 and 1080 - 50 = 1030,
// starting at (-910, -515). For lower_left the anchor is the canvas corner (-960, -540), and
// adding (10, 20) puts the pivot at (-950, -520).
INSTANTIATE_TEST_SUITE_P(
    Anchors, UiRectLayoutTest,
    testing::Values(
        LayoutCase{"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}}, {-100, -50, 200, 100}, {0, 0}},
        LayoutCase{"lower_left", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}}, {0, 0, 200, 100}, {-950, -520}},
        LayoutCase{"upper_right", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}}, {-200, -100, 200, 100}, {950, 520}},
        LayoutCase{"stretched_with_a_margin", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -50}, {0, 0}},
                   {-910, -515, 1820, 1030}, {0, 0}},
        LayoutCase{"top_bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}}, {-960, -80, 1920, 80}, {0, 540}},
        LayoutCase{"stretched_from_the_lower_left_pivot", {{0, 0}, {1, 1}, {0, 0}, {-100, -100}, {50, 50}},
                   {0, 0, 1820, 980}, {-910, -490}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

struct UiRectTransformTest : UiSceneTest {
  Canvas& canvas = AddCanvas();
};

TEST_F(UiRectTransformTest, a_root_canvas_fills_the_screen_divided_by_its_scale_factor) {
  RectTransform& root = *canvas.rectTransform();
  ExpectRect(root.Rect(), {-960, -540, 1920, 1080});
  ExpectVec(root.transform().Position(), {960, 540});

  // Scale 2 halves the canvas in its own units and doubles its transform, so its corners stay on
  // the screen's edges.
  canvas.SetScaleFactor(2.0f);
  ExpectRect(root.Rect(), {-480, -270, 960, 540});
  EXPECT_FLOAT_EQ(root.transform().LocalScale().x, 2.0f);
  ExpectVec(root.GetWorldCorners()[0], {0, 0});
  ExpectVec(root.GetWorldCorners()[2], {1920, 1080});
}

TEST_F(UiRectTransformTest, world_corners_are_screen_pixels_and_follow_a_screen_resize) {
  RectTransform& rect = AddRect("Child", canvas.gameObject(), {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}});
  // Corners run lower left, upper left, upper right, lower right. At scale 1 the lower left anchor
  // is screen (0, 0), so the anchored position (10, 20) is also a pixel position.
  const std::array<glm::vec3, 4> corners = rect.GetWorldCorners();
  ExpectVec(corners[0], {10, 20});
  ExpectVec(corners[1], {10, 120});
  ExpectVec(corners[2], {210, 120});
  ExpectVec(corners[3], {210, 20});
  ExpectVec(rect.GetLocalCorners()[2], {200, 100});

  // Anchored to the lower left, the child keeps its screen place while the canvas shrinks.
  Display::SetSize(1280, 720);
  ExpectRect(canvas.rectTransform()->Rect(), {-640, -360, 1280, 720});
  // The canvas corner is now (-640, -360), and adding (10, 20) gives the new local position.
  ExpectVec(rect.transform().LocalPosition(), {-630, -340});
  ExpectVec(rect.transform().Position(), {10, 20});
}

TEST_F(UiRectTransformTest, children_of_a_resized_parent_are_laid_out_again) {
  RectTransform& panel = AddRect("Panel", canvas.gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
  RectTransform& corner = AddRect("Corner", panel.gameObject(), {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}});
  ExpectVec(corner.transform().LocalPosition(), {200, 100});
  // The anchor lies half the panel's size from its centre pivot, so it moves from (200, 100) to
  // (300, 150). The anchored position stays zero because it is measured from that anchor.
  panel.SetSizeDelta({600, 300});
  ExpectVec(corner.transform().LocalPosition(), {300, 150});
  ExpectVec(corner.AnchoredPosition(), {0, 0});
}

TEST_F(UiRectTransformTest, a_transform_moved_directly_is_adopted_as_the_new_anchored_position) {
  RectTransform& knob = AddRect("Knob", canvas.gameObject(), {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {10, 20}});
  // The layout must take over a position written straight to the transform; otherwise the next
  // layout would put the knob back at (10, 20). The call after it shows that the anchored position
  // still drives the transform.
  knob.transform().SetPosition({500, 300, 0});
  ExpectVec(knob.AnchoredPosition(), {500, 300});
  knob.SetAnchoredPosition({40, 30});
  ExpectVec(knob.transform().Position(), {40, 30});
}

TEST_F(UiRectTransformTest, offsets_and_sizes_with_current_anchors_move_the_edges) {
  RectTransform& rect = AddRect("Bar", canvas.gameObject(), {{0, 0}, {1, 0}, {0.5f, 0}, {-20, 40}, {0, 10}});
  // Offsets measure edges from their anchors. With a centre pivot and a size delta of -20, the
  // left edge is at 0 + 10 and the right at 0 - 10; the bottom sits at 10 and the top at 10 + 40 =
  // 50.
  ExpectVec(rect.OffsetMin(), {10, 10});
  ExpectVec(rect.OffsetMax(), {-10, 50});
  // Only the left edge moves: the right offset stays -10, so the horizontal size delta becomes -10
  // - 30 = -40 and the width 1880.
  rect.SetOffsetMin({30, 10});
  ExpectRect(rect.Rect(), {-940, 0, 1880, 40});
  ExpectVec(rect.OffsetMax(), {-10, 50});
  // The anchors still span the full 1920, so a width of 1000 needs a size delta of 1000 - 1920 =
  // -920.
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 1000);
  EXPECT_FLOAT_EQ(rect.Rect().width, 1000.0f);
  EXPECT_FLOAT_EQ(rect.SizeDelta().x, -920.0f);
}

TEST_F(UiRectTransformTest, a_screen_point_maps_into_a_scaled_canvas_rectangle) {
  canvas.SetScaleFactor(2.0f);
  // Canvas rectangle (-480, -270, 960, 540); the child's pivot is at canvas (-460, -260), which is
  // screen (960, 540) + 2 * (-460, -260) = (40, 20); its 100x50 units cover (40, 20)-(240, 120).
  RectTransform& rect = AddRect("Child", canvas.gameObject(), {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {20, 10}});
  glm::vec2 local{0.0f};
  // The point is (100, 50) pixels from the pivot at (40, 20), and dividing by the scale of 2 gives
  // (50, 25) units.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {140, 70}, local));
  ExpectVec(local, {50, 25});
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {140, 70}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {40, 20}));    // min edge inside
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {240, 120}));  // max edge outside
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {250, 70}));
  ExpectVec(RectTransformUtility::ScreenCenter(rect), {140, 70});
}

TEST_F(UiRectTransformTest, a_screen_point_maps_into_a_rotated_rectangle) {
  RectTransform& rect = AddRect("Turned", canvas.gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
  rect.transform().SetLocalEulerAngles({0, 0, 90});
  glm::vec2 local{0.0f};
  // Undoing the quarter turn takes the offset (0, 80) to local (80, 0), within the half width of
  // 100. Without the rotation, both containment checks below would give the opposite answer.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {960, 620}, local));
  ExpectVec(local, {80, 0});
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {960, 620}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {1040, 540}));  // local (0, -80)
}

TEST_F(UiRectTransformTest, a_rectangle_seen_edge_on_has_no_point_under_the_screen) {
  RectTransform& rect = AddRect("Edge", canvas.gameObject(), {});
  rect.transform().SetLocalEulerAngles({90, 0, 0});
  glm::vec2 local{7.0f};
  // After 90 degrees about x the plane runs along the line of sight, so a screen point has no
  // single place on it and the mapping returns false.
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {960, 540}, local));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {960, 540}));
}

TEST_F(UiRectTransformTest, unusable_values_are_reported_and_the_old_ones_kept) {
  RectTransform& rect = AddRect("Child", canvas.gameObject(), {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}});
  // A vector is refused as a whole: the valid 5 is not applied beside the NaN, and both old
  // components stay. The display treats its width and height as a pair in the same way.
  rect.SetSizeDelta({NAN, 5});
  rect.SetAnchoredPosition({INFINITY, 0});
  canvas.SetScaleFactor(0.0f);
  Display::SetSize(0, 600);
  ExpectVec(rect.SizeDelta(), {200, 100});
  ExpectVec(rect.AnchoredPosition(), {10, 20});
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
  EXPECT_EQ(Display::Width(), 1920);
  EXPECT_TRUE(log.Contains("RectTransform 'Canvas/Child': 'sizeDelta' is not a finite vector")) << log.Text();
  EXPECT_TRUE(log.Contains("'anchoredPosition' is not a finite vector"));
  EXPECT_TRUE(log.Contains("Canvas 'Canvas': scale factor 0 is unusable; keeping 1"));
  EXPECT_TRUE(log.Contains("Display: size 0x600 is unusable; keeping 1920x1080"));
}

struct ScalerCase {
  const char* name;
  glm::vec2 screen;
  ScreenMatchMode mode;
  float match;
  float factor;
};
class UiCanvasScalerTest : public testing::TestWithParam<ScalerCase> {};

// Reference 800x600: the width ratio on 1920x1080 is 2.4, the height ratio 1.8.
TEST_P(UiCanvasScalerTest, scales_the_reference_resolution_to_the_screen) {
  const ScalerCase& c = GetParam();
  EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, {800, 600}, c.mode, c.match), c.factor, 1e-4f);
}

// Matching blends the logarithms of the two ratios, so 0.5 gives the square root of 2.4 * 1.8,
// about 2.078, where a plain average would give 2.1. Expand takes the smaller ratio and Shrink the
// larger. For portrait_width the ratio is 1080 / 800 = 1.35.
INSTANTIATE_TEST_SUITE_P(
    Modes, UiCanvasScalerTest,
    testing::Values(ScalerCase{"width", {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.4f},
                    ScalerCase{"height", {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.8f},
                    ScalerCase{"half_way_in_log_space", {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
                               2.0784610f},
                    ScalerCase{"expand", {1920, 1080}, ScreenMatchMode::Expand, 0.0f, 1.8f},
                    ScalerCase{"shrink", {1920, 1080}, ScreenMatchMode::Shrink, 0.0f, 2.4f},
                    ScalerCase{"portrait_width", {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.35f}),
    [](const testing::TestParamInfo<ScalerCase>& info) { return std::string(info.param.name); });

TEST_F(UiRectTransformTest, a_canvas_scaler_follows_the_screen_and_gives_back_scale_one_when_disabled) {
  CanvasScaler& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({960, 540});
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
  ExpectRect(canvas.rectTransform()->Rect(), {-480, -270, 960, 540});

  Display::SetSize(960, 540);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);

  // The screen must be large again before the scaler is disabled. At 960x540 the factor is already
  // 1, and the test could not tell a reset from a value left in place.
  Display::SetSize(1920, 1080);
  scaler.SetEnabled(false);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
  ExpectRect(canvas.rectTransform()->Rect(), {-960, -540, 1920, 1080});
}

}  // namespace
}  // namespace Engine::Testing
