// A whole screen declared in level data: the registered fields, then a press by path.
#include <gtest/gtest.h>

#include "platform/level/LevelLoader.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/events/UiDriver.h"
#include "support/UiSceneTest.h"

namespace Engine::Testing {
namespace {

struct UiLevelDataTest : UiSceneTest {
  LevelLoader level;

  // Looks up a component by scene path; in this fixture the name does not mean the corner-based
  // layout helper used by the other tests. A missing object or component throws with the path in
  // its message, which fails the test and lets the method return a reference instead of a pointer.
  template <class T>
  T& At(std::string_view path) {
    GameObject* object = UiDriver::Find(path);
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error("no component at " + std::string(path));
    return *component;
  }
};

TEST_F(UiLevelDataTest, a_screen_declared_in_level_data_lays_out_and_takes_presses) {
  // Some values probe the edges of loading: fillAmount 1.5 is above the full amount, the colour
  // has no alpha digits, and the toggle's graphic names a child declared after the toggle itself.
  level.BuildSceneFromString(scene, R"({"objects": [
    {"name": "EventSystem", "components": [{"type": "EventSystem", "pixelDragThreshold": 5}]},
    {"name": "Canvas", "components": [
      {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 2},
      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [960, 540],
       "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5}],
     "children": [
      {"name": "MainMenu", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": true, "blocksRaycasts": true, "ignoreParentGroups": false}],
       "children": [
        {"name": "PlayButton", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
           "sizeDelta": [200, 60], "anchoredPosition": [0, 40]},
          {"type": "Image", "sprite": "button_play", "color": "#FF8000", "imageType": "Filled", "fillMethod": "Horizontal",
           "fillAmount": 1.5, "raycastTarget": true},
          {"type": "Button", "interactable": true}],
         "children": [
          {"name": "Label", "components": [
            {"type": "Text", "text": "<b>Play</b>", "fontSize": 32, "alignment": "MiddleCenter", "richText": true,
             "raycastTarget": false}]}]},
        {"name": "Tutorial", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, 200]},
          {"type": "Image"},
          {"type": "Toggle", "isOn": true, "graphic": {"path": "Canvas/MainMenu/Tutorial/Check"}}],
         "children": [{"name": "Check", "components": [{"type": "Image", "sprite": null}]}]}]}]}
  ]})", "menu.json");
  // An empty log shows that the fields were accepted without complaint, fillAmount included.
  // ASSERT stops the test here, before lookups that would only fail as a result of a bad load.
  ASSERT_TRUE(log.Lines().empty()) << log.Text();

  EXPECT_EQ(At<EventSystem>("EventSystem").PixelDragThreshold(), 5);
  Canvas& canvas = At<Canvas>("Canvas");
  EXPECT_EQ(canvas.SortingOrder(), 2);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);  // 1920x1080 over 960x540
  EXPECT_FLOAT_EQ(At<CanvasGroup>("Canvas/MainMenu").Alpha(), 0.5f);

  // The button's 200x60 units sit 40 units above the bottom centre: on screen (760, 80)-(1160, 200).
  Image& image = At<Image>("Canvas/MainMenu/PlayButton");
  // Corners 0 and 2 are the lower left and upper right. Scale 2 turns 200x60 units into 400x120
  // pixels, and the bottom centre pivot lands on (960, 80), so x runs from 960 - 200 to 960 + 200.
  const auto corners = image.rectTransform()->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 760.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 80.0f, 1e-3f);
  EXPECT_NEAR(corners[2].x, 1160.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 200.0f, 1e-3f);
  EXPECT_EQ(image.Sprite(), Sprite("button_play"));
  // Green is hex 80, which is 128 of 255, and the omitted alpha becomes 1.
  EXPECT_EQ(image.Color(), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
  EXPECT_EQ(image.Type(), ImageType::Filled);
  EXPECT_EQ(image.FillMethod(), FillMethod::Horizontal);
  // The authored 1.5 is clamped to 1 without a log line.
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);

  Text& label = At<Text>("Canvas/MainMenu/PlayButton/Label");
  EXPECT_EQ(label.GetText(), "<b>Play</b>");
  EXPECT_EQ(label.FontSize(), 32);
  EXPECT_EQ(label.Alignment(), TextAnchor::MiddleCenter);

  Toggle& tutorial = At<Toggle>("Canvas/MainMenu/Tutorial");
  EXPECT_TRUE(tutorial.IsOn());
  ASSERT_NE(tutorial.GetGraphic(), nullptr);
  // The menu's group has alpha 0.5, yet 1 is expected: this value shows the toggle's on state and
  // leaves the group's factor out.
  EXPECT_FLOAT_EQ(tutorial.GetGraphic()->RendererAlpha(), 1.0f);

  int clicks = 0;
  At<Button>("Canvas/MainMenu/PlayButton").onClick.AddListener([&] { ++clicks; });
  UiDriver driver;
  EXPECT_TRUE(driver.Press("Canvas/MainMenu/PlayButton"));
  // The toggle starts on, so one press turns it off. The click count staying at 1 shows that this
  // press did not land on the button.
  EXPECT_TRUE(driver.Press("Canvas/MainMenu/Tutorial"));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(tutorial.IsOn());
}

// A bad field falls back to a fixed default while loading, 1 for the scale and 14 for the font
// size, and the rest of the scene is still built. The log names the object by its full path, so
// the entry can be found in the data.
TEST_F(UiLevelDataTest, unusable_authored_values_are_reported_and_replaced_by_defaults) {
  level.BuildSceneFromString(scene, R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "scaleFactor": -1}], "children": [
      {"name": "Label", "components": [{"type": "Text", "fontSize": 0}]}]}
  ]})", "bad.json");
  EXPECT_FLOAT_EQ(At<Canvas>("Canvas").ScaleFactor(), 1.0f);
  EXPECT_EQ(At<Text>("Canvas/Label").FontSize(), 14);
  EXPECT_TRUE(log.Contains("Canvas 'Canvas': 'scaleFactor' -1 is unusable; using 1")) << log.Text();
  EXPECT_TRUE(log.Contains("Text 'Canvas/Label': 'fontSize' 0 is unusable; using 14")) << log.Text();
}

}  // namespace
}  // namespace Engine::Testing
