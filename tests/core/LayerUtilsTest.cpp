// Layer changes of object trees.
#include "core/utils/extensions/LayerUtils.h"

#include <gtest/gtest.h>

#include "platform/core/LayerMask.h"
#include "support/SceneTest.h"

namespace Orvalis::Utils::Extensions {
namespace {

using Engine::GameObject;

// Root, arm and hand start on layer 0, so a changed or skipped object shows up as a different
// number.
struct LayerUtilsTest : Engine::Testing::SceneTest {
  static constexpr int Items = 8;
  static constexpr int Hud = 9;

  // Members initialise in declaration order, so each parent must stay declared above the child
  // that takes its transform.
  GameObject& root = Create("Root");
  GameObject& arm = Create("Arm", &root.transform());
  GameObject& hand = Create("Hand", &arm.transform());
  GameObject& hud = Create("Hud", &root.transform());
  GameObject& icon = Create("Icon", &hud.transform());

  LayerUtilsTest() {
    Engine::LayerMask::SetLayerName(Items, "Items");
    Engine::LayerMask::SetLayerName(Hud, "HUD");
    hud.SetLayer(Hud);
    // Layer 4 differs from both 8 and 9, so the icon shows whether the walk skipped it, moved it
    // to Items or gave it its parent's layer.
    icon.SetLayer(4);
  }
  // The layer names are set through static calls and would otherwise carry over into later tests.
  ~LayerUtilsTest() override { Engine::LayerMask::ResetNames(); }
};

TEST_F(LayerUtilsTest, a_child_on_hud_keeps_its_layer_and_its_whole_subtree) {
  LayerUtils::ChangeLayers(root, "Items");

  EXPECT_EQ(root.Layer(), Items);
  EXPECT_EQ(arm.Layer(), Items);
  EXPECT_EQ(hand.Layer(), Items);
  EXPECT_EQ(hud.Layer(), Hud);
  EXPECT_EQ(icon.Layer(), 4);
}

TEST_F(LayerUtilsTest, the_object_given_changes_even_when_it_is_on_hud) {
  // The HUD exemption covers children met on the way down, not the starting object, so hud goes
  // from 9 to 8 and icon from 4 to 8.
  LayerUtils::ChangeLayers(hud, Items);

  EXPECT_EQ(hud.Layer(), Items);
  EXPECT_EQ(icon.Layer(), Items);
  EXPECT_EQ(root.Layer(), 0);
}

TEST_F(LayerUtilsTest, an_unknown_layer_is_reported_and_changes_nothing) {
  LayerUtils::ChangeLayers(root, "CameraOverlayItems");
  // 32 is one past the last valid layer.
  LayerUtils::ChangeLayers(root, 32);

  EXPECT_TRUE(log.Contains("Root: no layer is named 'CameraOverlayItems'")) << log.Text();
  EXPECT_TRUE(log.Contains("Root: layer 32 is not one of 0 to 31")) << log.Text();
  EXPECT_EQ(root.Layer(), 0);
  EXPECT_EQ(hud.Layer(), Hud);
}

}  // namespace
}  // namespace Orvalis::Utils::Extensions
