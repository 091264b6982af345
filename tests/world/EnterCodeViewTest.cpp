// The code-entry view, shown through its contract: its wheels wrap, every turn raises the whole
// dialled code, showing raises nothing, and the cancel button cancels.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../core/ServiceDoubles.h"
#include "core/data/Settings.h"
#include "platform/core/math/Random.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "support/SceneTest.h"
#include "world/puzzles/EnterCodeView.h"

namespace Orvalis::Testing {
namespace {

using Game::Puzzles::EnterCodeView;
using Game::Puzzles::IEnterCodeView;
using Game::Puzzles::KeyCodeInput;

// Builds a code-entry panel of three wheels, A, B and C, from a JSON scene and drives it by
// invoking the button click events directly. The fixture binds a pause double and the settings,
// loads the scene, collects the wheels and subscribes to the two view events, so codes raised land
// in codes and cancels are counted. A test opens the view, turns wheels and compares the strings
// raised with the wheels' values and labels. The template below is one wheel: fmt puts its name at
// {0}, and doubled braces come out single.
constexpr const char* Wheel = R"({{"name": "{0}", "components": [{{"type": "RectTransform"}},
    {{"type": "KeyCodeInput", "upValueButton": {{"path": "Code/{0}/Up"}}, "valueText": {{"path": "Code/{0}/Label"}},
      "downValueButton": {{"path": "Code/{0}/Down"}}}}],
    "children": [{{"name": "Up", "components": [{{"type": "RectTransform"}}, {{"type": "Button"}}]}},
                 {{"name": "Label", "components": [{{"type": "RectTransform"}}, {{"type": "Text"}}]}},
                 {{"name": "Down", "components": [{{"type": "RectTransform"}}, {{"type": "Button"}}]}}]}})";

struct EnterCodeViewTest : Engine::Testing::SceneTest {
  Engine::TweenSystem tweens{runtime};
  FakePauseController pause;
  Data::Settings settings;
  IEnterCodeView* view = nullptr;
  std::vector<KeyCodeInput*> wheels;
  std::vector<std::string> codes;
  int cancels = 0;
  Engine::Subscription onCode, onCancel;

  EnterCodeViewTest() {
    // The seed is set before the scene loads, so what this generator gives the starting wheels
    // repeats from run to run.
    Engine::Random::InitState(19);
    services.Bind<Game::IPauseController>().FromInstance(pause);
    services.Bind<Data::ISettings>().FromInstance(settings);
    // The inner fmt::format calls finish each wheel first. Their text goes in as an argument, so
    // its single braces are not parsed again.
    Engine::Scene& level = LoadSceneJson(fmt::format(R"({{"objects": [{{"name": "Code", "active": false, "components": [
        {{"type": "RectTransform"}}, {{"type": "CanvasGroup"}},
        {{"type": "EnterCodeView", "keyCodeInputs": [{{"path": "Code/A"}}, {{"path": "Code/B"}}, {{"path": "Code/C"}}],
          "cancelButton": {{"path": "Code/Cancel"}}}}],
      "children": [{}, {}, {}, {{"name": "Cancel", "components": [{{"type": "RectTransform"}}, {{"type": "Button"}}]}}]}}]}})",
                                                     fmt::format(Wheel, "A"), fmt::format(Wheel, "B"), fmt::format(Wheel, "C")));
    Engine::GameObject& root = *level.GetRootGameObjects().front();
    view = root.GetComponent<IEnterCodeView>();
    // The argument true takes in inactive objects; the root is still inactive here, and its wheels
    // would otherwise be passed over.
    for (auto* wheel : root.GetComponentsInChildren<KeyCodeInput>(true)) wheels.push_back(wheel);
    onCode = view->CodeEntered.Add([this](std::string code) { codes.push_back(std::move(code)); });
    onCancel = view->CancelEnterCode.Add([this] { ++cancels; });
  }
  void Open() {
    // Show hands back a task that is let go, so the steps after it give the view frames to open
    // before a test looks at it.
    view->Show({}).Forget();
    Step(20);
  }
  Engine::Button& Button(KeyCodeInput& wheel, const char* name) {
    return *wheel.transform().Find(name)->gameObject().GetComponent<Engine::Button>();
  }
  // Turns a wheel up until it shows the digit.
  void Dial(KeyCodeInput& wheel, int digit) {
    while (wheel.Value() != digit) Button(wheel, "Up").onClick.Invoke();
  }
  std::string Label(KeyCodeInput& wheel) {
    return wheel.transform().Find("Label")->gameObject().GetComponent<Engine::Text>()->GetText();
  }
};

TEST_F(EnterCodeViewTest, showing_raises_nothing_and_every_turn_raises_the_whole_code_a_leading_zero_included) {
  Open();
  ASSERT_EQ(wheels.size(), 3u);
  EXPECT_TRUE(codes.empty());
  // Each turn needed to reach a digit raises a code of its own, so the list is cleared after
  // dialling and holds just the two turns under test.
  Dial(*wheels[0], 3);
  Dial(*wheels[1], 0);
  Dial(*wheels[2], 7);
  codes.clear();
  // The wheels stand at 3, 0, 7: one turn up makes the middle digit 1 and raises 317, and the turn
  // back raises 307.
  Button(*wheels[1], "Up").onClick.Invoke();
  Button(*wheels[1], "Down").onClick.Invoke();
  EXPECT_EQ(codes, (std::vector<std::string>{"317", "307"}));
  EXPECT_EQ(Label(*wheels[1]), "0");

  view->Hide({}).Forget();  // the wheels keep their digits, and opening again raises nothing
  Step(20);
  codes.clear();
  Open();
  EXPECT_TRUE(codes.empty());
  // The first wheel still stands at 3, so seven turns up pass 4 to 9 and wrap to 0. The last code
  // keeps both leading zeros.
  Dial(*wheels[0], 0);
  EXPECT_EQ(codes.back(), "007");
}

TEST_F(EnterCodeViewTest, up_from_nine_gives_zero_and_down_from_zero_gives_nine) {
  Open();
  KeyCodeInput& wheel = *wheels[2];
  Dial(wheel, 9);
  Button(wheel, "Up").onClick.Invoke();
  EXPECT_EQ(wheel.Value(), 0);
  EXPECT_EQ(Label(wheel), "0");
  Button(wheel, "Down").onClick.Invoke();
  EXPECT_EQ(wheel.Value(), 9);
  EXPECT_EQ(Label(wheel), "9");
  EXPECT_EQ(cancels, 0);
  // The wheel's parent is the view's root, which also holds the Cancel button.
  wheel.transform().Parent()->Find("Cancel")->gameObject().GetComponent<Engine::Button>()->onClick.Invoke();
  EXPECT_EQ(cancels, 1);
}

TEST_F(EnterCodeViewTest, a_first_digit_is_drawn_from_zero_to_eight_and_shown) {
  // Ten slots, so that a drawn 9 would be counted and found below.
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 300; ++i) {
    KeyCodeInput& wheel = Add<KeyCodeInput>();
    Step();
    ++seen[static_cast<size_t>(wheel.Value())];
  }
  EXPECT_EQ(seen[9], 0);
  for (int digit = 0; digit < 9; ++digit) EXPECT_GT(seen[static_cast<size_t>(digit)], 0) << digit;
  Open();
  for (KeyCodeInput* wheel : wheels) EXPECT_EQ(Label(*wheel), std::to_string(wheel->Value()));
}

}  // namespace
}  // namespace Orvalis::Testing
