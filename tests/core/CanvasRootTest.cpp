// The canvas root: its centre point, and finding game views by interface.
#include <vector>

#include <gtest/gtest.h>

#include "CoreUiSceneTest.h"
#include "core/views/CanvasRoot.h"
#include "core/views/GameView.h"
#include "core/views/ViewExtensions.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Image.h"

namespace Orvalis::Views {
namespace {

// Neither interface adds members; they exist to be searched for. A component below implements the
// message one and nothing implements the popup one, so looking for it must find nothing. Virtual
// inheritance keeps a single IGameView in a class that also receives it by another route.
class IRootTestMessageView : public virtual IGameView {};
class IRootTestPopupView : public virtual IGameView {};

class RootTestMessageView final : public View, public IRootTestMessageView {
 public:
  static void Reflect(Engine::TypeBuilder<RootTestMessageView>& t) { t.Base<View>(); }
};
// Registration makes the class available to the scene JSON under its own name.
BRASK_REGISTER_COMPONENT(RootTestMessageView);

class CanvasRootTest : public Testing::CoreUiSceneTest {
 public:
  CanvasRootTest() {
    // The order in `gameViews` matters to the tests: the plain view comes first, then the two
    // message views. No holding interaction image is given on purpose, so that its getter can be
    // checked for null.
    Build(R"({"objects": [
      {"name": "Root", "components": [
        {"type": "Canvas"},
        {"type": "CanvasRoot", "canvas": {"path": "Root"}, "centerPoint": {"path": "Root/CenterPoint"},
         "hudsImage": {"path": "Root/Huds"},
         "gameViews": [{"path": "Root/Plain"}, {"path": "Root/FirstMessage"}, {"path": "Root/SecondMessage"}]}],
       "children": [
        {"name": "CenterPoint", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Huds", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Plain", "components": [{"type": "CanvasGroup"}, {"type": "GameView"}]},
        {"name": "FirstMessage", "components": [{"type": "CanvasGroup"}, {"type": "RootTestMessageView"}]},
        {"name": "SecondMessage", "components": [{"type": "CanvasGroup"}, {"type": "RootTestMessageView"}]}]}
    ]})");
  }
  ICanvasRoot& root() { return At<CanvasRoot>("Root"); }
};

TEST_F(CanvasRootTest, the_centre_point_is_off_from_the_creation_and_switches_with_show_and_hide) {
  Engine::Image& crosshair = At<Engine::Image>("Root/CenterPoint");
  // The JSON leaves the image enabled, so it is the canvas root that has turned it off, and it did
  // so without waiting for a step.
  EXPECT_FALSE(crosshair.Enabled());
  root().ShowCenterPoint();
  EXPECT_TRUE(crosshair.Enabled());
  root().HideCenterPoint();
  EXPECT_FALSE(crosshair.Enabled());
  EXPECT_EQ(root().CenterPoint(), &At<Engine::RectTransform>("Root/CenterPoint"));
  EXPECT_EQ(root().HudsImage(), &At<Engine::Image>("Root/Huds"));
  EXPECT_EQ(root().HoldingInteractionImage(), nullptr);
  EXPECT_EQ(root().Canvas(), &At<Engine::Canvas>("Root"));
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

TEST_F(CanvasRootTest, the_first_game_view_of_an_interface_is_found_in_list_order) {
  const auto& views = root().GameViews();
  ASSERT_EQ(views.size(), 3u);
  // "Plain" is ahead in the list but lacks the interface, so it is skipped and the first match
  // wins over the second.
  EXPECT_EQ(ViewExtensions::GetFirstViewOfType<IRootTestMessageView>(views),
            &At<RootTestMessageView>("Root/FirstMessage"));
  // All three views are game views, so here the very first entry is the answer.
  EXPECT_EQ(ViewExtensions::GetFirstViewOfType<IGameView>(views), &At<GameView>("Root/Plain"));
  EXPECT_EQ(ViewExtensions::GetFirstViewOfType<IRootTestPopupView>(views), nullptr);

  // A destroyed view is passed over.
  Engine::Destroy(At<RootTestMessageView>("Root/FirstMessage").gameObject());
  Step();
  EXPECT_EQ(ViewExtensions::GetFirstViewOfType<IRootTestMessageView>(root().GameViews()),
            &At<RootTestMessageView>("Root/SecondMessage"));

  // Plain pointer lists too, with their null entries.
  std::vector<IWindow*> windows{nullptr, &At<GameView>("Root/Plain"), &At<RootTestMessageView>("Root/SecondMessage")};
  EXPECT_EQ(ViewExtensions::GetFirstViewOfType<IRootTestMessageView>(windows),
            &At<RootTestMessageView>("Root/SecondMessage"));
}

TEST_F(CanvasRootTest, a_canvas_root_without_a_centre_point_image_reports_it_and_goes_on) {
  // The fixture has already built a complete root. Clearing the log leaves only the lines about
  // "Bare" to count.
  log.Clear();
  Build(R"({"objects": [{"name": "Bare", "components": [{"type": "CanvasRoot"}]}]})");
  EXPECT_EQ(log.Count("Bare: 'centerPoint' has no image to switch"), 1u) << log.Text();
  At<CanvasRoot>("Bare").ShowCenterPoint();
  // One line came from the creation and one from the call just made. The shorter text matches
  // both.
  EXPECT_EQ(log.Count("'centerPoint' has no image"), 2u) << log.Text();
  EXPECT_TRUE(At<CanvasRoot>("Bare").GameViews().empty());
}

}  // namespace
}  // namespace Orvalis::Views
