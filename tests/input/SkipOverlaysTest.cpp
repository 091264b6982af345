// The two skip overlays: their button reaches Skip only from the end of the fade-in to the start
// of the hide, and Skip raises OnSkip whenever it is called.
#include <gtest/gtest.h>

#include "core/CoreUiSceneTest.h"
#include "input/ICutsceneInputView.h"
#include "input/IGameInputSkipEventView.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::Testing {
namespace {

template <class Overlay>
struct SkipOverlaysTest : CoreUiSceneTest {
  int skips = 0;
  Engine::Subscription counting;

  Overlay& Build(const std::string& type) {
    CoreUiSceneTest::Build(R"({"objects": [{"name": "Skip", "components": [{"type": "CanvasGroup"},
        {"type": ")" + type + R"(", "buttonSkip": {"path": "Skip/Button"}}],
      "children": [{"name": "Button", "components": [{"type": "Button"}]}]}]})");
    Step();
    auto& overlay = At<Overlay>("Skip");
    counting = overlay.OnSkip.Add([this] { ++skips; });
    return overlay;
  }
  Engine::Button& Button() { return At<Engine::Button>("Skip/Button"); }
};

struct CutsceneOverlay : SkipOverlaysTest<Game::Input::ICutsceneInputView> {
  Game::Input::ICutsceneInputView& Build() { return SkipOverlaysTest::Build("GameInputCutsceneView"); }
};
struct SkipEventOverlay : SkipOverlaysTest<Game::Input::IGameInputSkipEventView> {
  Game::Input::IGameInputSkipEventView& Build() { return SkipOverlaysTest::Build("GameInputSkipEventView"); }
};

// Both overlays behave alike; one body, two fixtures.
template <class Fixture>
void PressesCountOnlyWhileShown(Fixture& test) {
  auto& overlay = test.Build();
  overlay.Show(Engine::CancellationToken{}).Forget();
  test.Step();
  test.Button().Press();  // fading in
  EXPECT_EQ(test.skips, 0);
  test.StepSeconds(0.3);
  test.Button().Press();
  test.Button().Press();
  EXPECT_EQ(test.skips, 2);
  overlay.Hide(Engine::CancellationToken{}).Forget();
  test.Button().Press();  // the hide has begun
  EXPECT_EQ(test.skips, 2);
  test.StepSeconds(0.3);
  overlay.Skip();  // code may skip a hidden overlay
  EXPECT_EQ(test.skips, 3);
}

TEST_F(CutsceneOverlay, presses_skip_only_between_the_fade_in_and_the_hide) { PressesCountOnlyWhileShown(*this); }
TEST_F(SkipEventOverlay, presses_skip_only_between_the_fade_in_and_the_hide) { PressesCountOnlyWhileShown(*this); }

TEST_F(CutsceneOverlay, a_show_cut_short_by_a_hide_never_binds_the_button) {
  auto& overlay = Build();
  overlay.Show(Engine::CancellationToken{}).Forget();
  Step();
  overlay.Hide(Engine::CancellationToken{}).Forget();
  StepSeconds(0.5);
  Button().Press();
  EXPECT_EQ(skips, 0);
  overlay.Show(Engine::CancellationToken{}).Forget();
  StepSeconds(0.5);
  Button().Press();
  EXPECT_EQ(skips, 1);  // bound once, by the second show
}

}  // namespace
}  // namespace Orvalis::Testing
