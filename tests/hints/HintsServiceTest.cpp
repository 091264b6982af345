// The hints service: it opens the hints screen of the canvas root and waits for its close.
#include <stdexcept>

#include <gtest/gtest.h>

#include "hints/HintsService.h"
#include "platform/async/CancellationToken.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "screens/ScreensSceneTest.h"

namespace Orvalis::Game::Hints {
namespace {

using Engine::CancellationToken;
using Engine::Task;

// Builds a scene with the hints service and a fake hints screen, then checks how the tasks
// returned by OpenHintsView end: on the screen's close event, on a missing screen, or on the
// screen's destruction. The service finds the screen through the canvas's list of views, so it
// must be in that list before a call. The tests raise the close event themselves.
struct HintsServiceScene : Testing::ScreensSceneTest {
  Testing::FakeHintsScreen* screen = nullptr;

  HintsServiceScene() {
    Build(R"({"objects": [{"name": "Service", "components": [{"type": "HintsService"}]}]})");
    Engine::GameObject& object = Create("Hints");
    object.AddComponent<Engine::CanvasGroup>();
    screen = &object.AddComponent<Testing::FakeHintsScreen>();
    // The object is added after Build, so it is injected by hand, before the step below runs its
    // components.
    container.InjectGameObject(object);
    canvas->views.push_back(screen);
    Step();
  }
};

class HintsServiceTest : public HintsServiceScene {
 public:
  // Bound in a derived class, because the base constructor must first have built the object it
  // looks up.
  HintsService& service = At<HintsService>("Service");
};

TEST_F(HintsServiceTest, both_callers_wait_for_the_screens_close_and_a_cancelled_token_does_not_end_the_wait) {
  Engine::CancellationTokenSource caller;
  Task<> first = service.OpenHintsView(caller.Token());
  EXPECT_TRUE(log.Contains("OpenHintsView!"));
  StepSeconds(0.3);
  EXPECT_TRUE(screen->Visible());
  caller.Cancel();
  Task<> second = service.OpenHintsView(CancellationToken());
  StepSeconds(1.0);
  EXPECT_FALSE(first.IsCompleted());
  EXPECT_FALSE(second.IsCompleted());

  screen->OnCloseHintsViewActionBegin.Raise();
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  // Both waits must have removed their listeners, or they would pile up with each opening.
  EXPECT_FALSE(screen->OnCloseHintsViewActionBegin.HasListeners());
}

TEST_F(HintsServiceTest, without_a_hints_screen_the_call_fails_before_anything_shows) {
  canvas->views.clear();
  Task<> opened = service.OpenHintsView(CancellationToken());
  // The call fails without a step, and the error stays in the task until Result throws it.
  ASSERT_TRUE(opened.IsCompleted());
  EXPECT_THROW(opened.Result(), std::runtime_error);
  EXPECT_FALSE(screen->Visible());
}

// The waits end when their screen is unloaded instead of waiting for a close that cannot come.
TEST_F(HintsServiceTest, a_screen_destroyed_while_callers_wait_ends_their_waits_as_cancelled) {
  Task<> opened = service.OpenHintsView(CancellationToken());
  StepSeconds(0.3);
  Engine::Destroy(screen->gameObject());
  Step(2);
  ASSERT_TRUE(opened.IsCompleted());
  EXPECT_THROW(opened.Result(), Engine::OperationCanceled);
}

}  // namespace
}  // namespace Orvalis::Game::Hints
