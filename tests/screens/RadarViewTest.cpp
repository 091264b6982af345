// The radar readout formats what the radars write: metres with one decimal, the localized name
// and the arrow, and starts empty.
#include <string>

#include <gtest/gtest.h>

#include "ScreensSceneTest.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "screens/hud/RadarView.h"

namespace Orvalis::Views {
namespace {

// Places a radar view over two texts and an arrow image and checks what its setters leave in them.
// The constructor fills the fake localization, builds the scene and steps once. The tests then
// call the setters and read the child widgets with no further step, so a setter has to write to
// its widget at once.
class RadarViewTest : public Testing::ScreensSceneTest {
 public:
  RadarViewTest() {
    localization->texts = {{"item_fuse", "Fuse"}};
    // The distance text starts as "stale" and the arrow image already has a sprite, so the empty
    // start seen in the first test has to come from the view and not from the scene.
    Build(R"({"objects": [{"name": "Radar", "components": [{"type": "CanvasGroup"},
        {"type": "RadarView", "textDistance": {"path": "Radar/Distance"}, "textElementName": {"path": "Radar/Name"},
         "arrowImage": {"path": "Radar/Arrow"}, "upArrow": "arrow_up", "downArrow": "arrow_down"}],
      "children": [{"name": "Distance", "components": [{"type": "Text", "text": "stale"}]},
                   {"name": "Name", "components": [{"type": "Text"}]},
                   {"name": "Arrow", "components": [{"type": "Image", "sprite": "arrow_up"}]}]}]})");
    Step();
  }
  RadarView& Radar() { return Get<RadarView>("Radar"); }
  std::string Distance() { return Get<Engine::Text>("Radar/Distance").GetText(); }
  Engine::Image& Arrow() { return Get<Engine::Image>("Radar/Arrow"); }
};

TEST_F(RadarViewTest, starts_without_a_distance_or_an_arrow) {
  EXPECT_EQ(Distance(), "");
  EXPECT_FALSE(Arrow().Enabled());
}

TEST_F(RadarViewTest, shows_metres_with_one_decimal_right_before_the_unit) {
  // The values pin rounding and a fixed decimal: 2.27 gives 2.3 where cutting off would give 2.2,
  // 0.04 and 12 keep their ".0", and a negative distance keeps its sign.
  const std::pair<float, const char*> cases[] = {{3.46f, "3.5m"}, {0.04f, "0.0m"}, {12.0f, "12.0m"},
                                                 {2.27f, "2.3m"}, {-1.0f, "-1.0m"}};
  for (const auto& [meters, shown] : cases) {
    Radar().SetDistance(meters);
    EXPECT_EQ(Distance(), shown) << meters;
  }
  Radar().HideDistance();
  EXPECT_EQ(Distance(), "");
}

TEST_F(RadarViewTest, names_the_element_in_the_current_language) {
  Radar().SetElementName("item_fuse");
  EXPECT_EQ(Get<Engine::Text>("Radar/Name").GetText(), "Fuse");
  // This key has no entry in the fake's texts, so the label shows the key itself with a marker,
  // neither blank nor the earlier "Fuse".
  Radar().SetElementName("puzle_gate");
  EXPECT_EQ(Get<Engine::Text>("Radar/Name").GetText(), "puzle_gate - NT -");
}

TEST_F(RadarViewTest, the_last_arrow_asked_for_is_the_one_shown) {
  // The scene already gives the image the arrow_up sprite, so it is the later down arrow that
  // proves a sprite is really replaced.
  Radar().SetUpIcon();
  EXPECT_TRUE(Arrow().Enabled());
  EXPECT_EQ(Arrow().Sprite().Name(), "arrow_up");
  Radar().HideHighIcon();
  EXPECT_FALSE(Arrow().Enabled());
  EXPECT_EQ(Arrow().Sprite().Name(), "arrow_up");  // kept for the next arrow to replace
  Radar().SetDownIcon();
  EXPECT_TRUE(Arrow().Enabled());
  EXPECT_EQ(Arrow().Sprite().Name(), "arrow_down");
  EXPECT_FALSE(Radar().Visible());  // none of these shows the view
}

}  // namespace
}  // namespace Orvalis::Views
