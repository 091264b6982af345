/*
 * Checks how canvas groups on nested objects combine their alpha, interaction and raycast
 * settings. A table of cases drives one parameterised test: Apply copies a row's settings to a
 * group on the panel and to another on the button inside it, and queries made on the button's
 * object are compared with the row's expected results. A second test does without the scene
 * fixture and covers the limits of a single group's alpha.
 */
#include <gtest/gtest.h>

#include "platform/ui/widgets/Button.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "support/UiSceneTest.h"

namespace Engine::Testing {
namespace {

// Fields left out of a braced initialiser keep these defaults, so {0.5f} changes alpha alone and
// {} describes a group that restricts nothing.
struct GroupSettings {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  bool enabled = true;
};
struct GroupCase {
  const char* name;
  GroupSettings outer;  // on the panel
  GroupSettings inner;  // on the button inside it
  float alpha;
  bool interactable;
  bool blocksRaycasts;
};

class UiCanvasGroupTest : public UiSceneTest, public testing::WithParamInterface<GroupCase> {
 public:
  static void Apply(CanvasGroup& group, const GroupSettings& s) {
    group.SetAlpha(s.alpha);
    group.SetInteractable(s.interactable);
    group.SetBlocksRaycasts(s.blocksRaycasts);
    group.SetIgnoreParentGroups(s.ignoreParentGroups);
    group.SetEnabled(s.enabled);
  }
};

TEST_P(UiCanvasGroupTest, groups_combine_up_the_hierarchy) {
  const GroupCase& c = GetParam();
  Canvas& canvas = AddCanvas();
  RectTransform& panel = AddRect("Panel", canvas.gameObject(), At({0, 0}, {400, 400}));
  Image& image = AddImage("Button", panel.gameObject(), At({100, 100}, {200, 200}));
  Button& button = image.gameObject().AddComponent<Button>();
  Apply(panel.gameObject().AddComponent<CanvasGroup>(), c.outer);
  Apply(image.gameObject().AddComponent<CanvasGroup>(), c.inner);

  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(image.gameObject()), c.alpha);
  EXPECT_EQ(CanvasGroup::GroupsAllowInteraction(image.gameObject()), c.interactable);
  // The button's own flag is left as created, so a false answer here comes from the groups.
  EXPECT_EQ(button.IsInteractable(), c.interactable);
  EXPECT_EQ(CanvasGroup::GroupsAllowRaycasts(image.gameObject()), c.blocksRaycasts);
  EXPECT_EQ(image.Raycast({150, 150}), c.blocksRaycasts);
}

// Alpha is a product, 0.5 * 0.5 = 0.25, while a false flag on either group wins. A child that
// ignores its parents keeps 0.8 instead of 0.5 * 0.8 = 0.4.
INSTANTIATE_TEST_SUITE_P(
    Combinations, UiCanvasGroupTest,
    testing::Values(
        GroupCase{"alphas_multiply", {0.5f}, {0.5f}, 0.25f, true, true},
        GroupCase{"a_non_interactable_parent_wins", {1.0f, false}, {}, 1.0f, false, true},
        GroupCase{"a_non_blocking_parent_wins", {1.0f, true, false}, {}, 1.0f, true, false},
        GroupCase{"a_non_interactable_child_wins", {}, {1.0f, false}, 1.0f, false, true},
        GroupCase{"ignoring_parents_cuts_them_off", {0.5f, false, false}, {0.8f, true, true, true}, 0.8f, true, true},
        GroupCase{"a_disabled_group_counts_for_nothing", {0.5f, false, false, false, false}, {0.8f}, 0.8f, true, true},
        GroupCase{"a_transparent_child_that_lets_pointers_through", {}, {0.0f, true, false}, 0.0f, true, false}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(UiCanvasGroupAlphaTest, alpha_is_clamped_and_a_nan_is_refused) {
  LogCapture log;
  Runtime runtime;
  Scene& scene = runtime.CreateScene("Test");
  CanvasGroup& group = GameObject::CreateInScene(scene, "Group").AddComponent<CanvasGroup>();
  group.SetAlpha(1.5f);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
  group.SetAlpha(-0.5f);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  // NaN compares false with both limits, so it needs its own check. The 0 that is kept comes from
  // the call before, which makes the order of these calls matter.
  group.SetAlpha(NAN);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  EXPECT_TRUE(log.Contains("CanvasGroup 'Group': alpha is not a number; keeping 0")) << log.Text();
  runtime.Shutdown();
}

}  // namespace
}  // namespace Engine::Testing
