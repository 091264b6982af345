// The two pause controllers. The game's one runs the pause screen: the screen is a real view whose
// fades read the pause state of that same controller, so it shows and hides on real time while the
// game clock stands still. The application's one only keeps the flag and the time scale.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/AudioDoubles.h"
#include "flow/FlowDoubles.h"
#include "core/ServiceDoubles.h"
#include "core/data/Settings.h"
#include "core/views/View.h"
#include "flow/pause/PauseController.h"
#include "flow/pause/PauseViewController.h"
#include "platform/core/Time.h"
#include "platform/di/DiContainer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "screens/IPauseUIView.h"
#include "support/SceneTest.h"

namespace Orvalis::Game {
namespace {

using Engine::CancellationToken;
using Engine::Task;
using Engine::Time;
using Lines = std::vector<std::string>;

// A real View that also serves as the pause interface. The using-declarations make View's Show and
// Hide public members of this class, so the unqualified Hide in BackToMenu is View's and returns a
// task that follows the hiding.
class PauseScreen final : public Views::View, public Views::IPauseUIView {
 public:
  using View::Hide;
  using View::Show;
  UI::Widgets::IIntWidget* ControlsHintsWidget() const override { return nullptr; }
  Task<> BackToMenu(CancellationToken token) override { return Hide(token); }
};

class PauseTest : public Engine::Testing::SceneTest {
 public:
  Engine::TweenSystem tweens{runtime};
  std::shared_ptr<Testing::FakeCanvasRoot> canvas = std::make_shared<Testing::FakeCanvasRoot>();
  std::shared_ptr<Testing::FakeAudioProvider> audio = std::make_shared<Testing::FakeAudioProvider>();
  std::shared_ptr<Testing::FakeMusicController> music = std::make_shared<Testing::FakeMusicController>();
  Engine::DiContainer container{"Game"};
  // Borrowed pointers: the container hands out the controller by reference, and the screen is a
  // component of a game object.
  IPauseController* controller = nullptr;
  PauseScreen* screen = nullptr;
  int continues = 0;
  int shows = 0;
  // Members are destroyed in reverse order, so the subscriptions go before the container that the
  // controller came from.
  Engine::Subscriptions subscriptions;

  PauseTest() {
    container.Bind<Views::ICanvasRoot>().FromInstance(std::shared_ptr<Views::ICanvasRoot>(canvas));
    container.Bind<Audio::IAudioProvider>().FromInstance(std::shared_ptr<Audio::IAudioProvider>(audio));
    container.Bind<Audio::IMusicController>().FromInstance(std::shared_ptr<Audio::IMusicController>(music));
    container.Bind<Data::ISettings>().To<Data::Settings>().AsSingle();
    container.Bind<IPauseController>().To<PauseViewController>().AsSingle();
    container.Build();
    controller = &container.Resolve<IPauseController>();
    {
      // The scope covers the object, both components and the injection, and closes before the
      // first Step, so the screen has its dependencies by the time it is stepped.
      Engine::Runtime::ConstructionScope scope(runtime);
      Engine::GameObject& object = Create("PauseScreen");
      object.AddComponent<Engine::CanvasGroup>();
      screen = &object.AddComponent<PauseScreen>();
      container.InjectGameObject(object);
    }
    // The controller looks for its screen here when a menu pause is requested, not when it is
    // built: it was resolved above, before the screen existed.
    canvas->views.push_back(screen);
    subscriptions += controller->OnContinueGame.Add([this] { ++continues; });
    subscriptions += screen->OnShow.Add([this] { ++shows; });
    Step();
  }

  // Pauses with the menu and steps until the screen has shown.
  Task<bool> PauseWithMenu() {
    // The shows counter is never reset, so this helper fits one menu pause per test. On a second
    // one the condition would already be true and the helper would return before the screen had
    // shown again.
    Task<bool> answer = controller->PauseGame(true, CancellationToken());
    auto shown = [this] { return shows == 1; };
    // A fatal ASSERT needs a function that returns void, so both helpers record a timeout with
    // EXPECT and carry on.
    EXPECT_TRUE(StepUntil(shown, 60));
    return answer;
  }
  // Steps until the answer has come, and gives it.
  bool Await(const Task<bool>& answer) {
    auto answered = [&answer] { return answer.IsCompleted(); };
    EXPECT_TRUE(StepUntil(answered, 60));
    return answer.Result();
  }
};

TEST_F(PauseTest, the_pause_action_lowers_and_muffles_the_music_pauses_the_effects_and_shows_the_screen) {
  Task<bool> answer = controller->PauseGame(true, CancellationToken());

  EXPECT_TRUE(controller->IsPaused());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  // The whole list is compared, so a missing, extra or reordered music call fails too.
  EXPECT_EQ(music->calls, (Lines{"Fade 0.3 2", "Filter 0.01"}));
  EXPECT_EQ(audio->soundPauses, 1);
  auto shown = [this] { return shows == 1; };
  EXPECT_TRUE(StepUntil(shown, 60)) << "the screen's fade must run on real time while paused";
  EXPECT_TRUE(screen->Visible());
  EXPECT_FALSE(answer.IsCompleted());
}

TEST_F(PauseTest, continuing_hides_the_screen_then_resumes_everything_and_answers_true) {
  Task<bool> answer = PauseWithMenu();

  screen->OnContinueGameActionBegin.Raise();
  // The effects come back as soon as the button is pressed, while the clock, the music and the
  // answer wait for the screen to hide.
  EXPECT_EQ(audio->soundUnpauses, 1);
  EXPECT_FALSE(answer.IsCompleted()) << "the answer waits for the screen to hide";
  EXPECT_EQ(Time::TimeScale(), 0.0f);

  EXPECT_TRUE(Await(answer));
  EXPECT_FALSE(screen->Visible());
  // The first two calls date from the pause, the last two from the resume.
  EXPECT_EQ(music->calls, (Lines{"Fade 0.3 2", "Filter 0.01", "Fade 1 2", "UnFilter 0.01"}));
  EXPECT_EQ(continues, 1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(controller->IsPaused());

  // The screen's buttons reach nobody once the request is over.
  screen->OnContinueGameActionBegin.Raise();
  screen->OnExitGameActionBegin.Raise();
  // Still 1 after a second raise, which shows that the finished request no longer listens to the
  // screen.
  EXPECT_EQ(audio->soundUnpauses, 1);
  EXPECT_EQ(continues, 1);
}

TEST_F(PauseTest, leaving_resumes_the_clock_but_keeps_the_music_lowered_and_answers_false) {
  Task<bool> answer = PauseWithMenu();

  // Both buttons are raised with no step between them, so the first choice has to be settled
  // inside its own raise and not when the screen has hidden.
  screen->OnExitGameActionBegin.Raise();
  screen->OnContinueGameActionBegin.Raise();  // too late: the choice is made

  EXPECT_FALSE(Await(answer));
  // Just the two calls made by the pause: leaving restores neither the music nor the effects and
  // raises no OnContinueGame, though the clock runs again.
  EXPECT_EQ(music->calls, (Lines{"Fade 0.3 2", "Filter 0.01"}));
  EXPECT_EQ(audio->soundUnpauses, 0);
  EXPECT_EQ(continues, 0);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(controller->IsPaused());
}

// What one kind of caller passes to UnpauseGame, and the music calls and continues expected from
// it. The caller's name serves as the failure message.
struct SilentPauseCase {
  const char* caller;
  bool continueGame;
  Lines music;
  int continues;
};

class SilentPauseTest : public PauseTest, public testing::WithParamInterface<SilentPauseCase> {};

TEST_P(SilentPauseTest, a_pause_without_the_menu_answers_at_once_and_only_a_continue_touches_the_music) {
  const SilentPauseCase& c = GetParam();
  Task<bool> answer = controller->PauseGame(false, CancellationToken());
  // Fatal, so that Result is read on a completed task.
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  // Thirty steps give a screen shown by mistake the time to appear.
  Step(30);
  EXPECT_EQ(shows, 0);
  EXPECT_EQ(audio->soundPauses, 0);

  controller->UnpauseGame(c.continueGame);
  EXPECT_EQ(music->calls, c.music) << c.caller;
  EXPECT_EQ(continues, c.continues) << c.caller;
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(controller->IsPaused());
}

// A silent pause leaves the music alone, so the lists hold resume calls alone: none for the
// cutscene, which passes false, and the two restoring ones for the advertisement.
INSTANTIATE_TEST_SUITE_P(
    Callers, SilentPauseTest,
    testing::Values(SilentPauseCase{"cutscene", false, {}, 0},
                    SilentPauseCase{"advertisement", true, {"Fade 1 2", "UnFilter 0.01"}, 1}));

TEST_F(PauseTest, without_a_pause_screen_the_request_is_reported_and_the_game_resumes_as_on_continue) {
  // The fixture has already registered the screen, so the list is emptied to make the lookup at
  // the request fail.
  canvas->views.clear();
  Task<bool> answer = controller->PauseGame(true, CancellationToken());

  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
  EXPECT_TRUE(log.Contains("no IPauseUIView")) << log.Text();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  // The resume unpauses the effects and raises OnContinueGame just as the button does, so a
  // missing screen can't leave the game standing still.
  EXPECT_EQ(audio->soundUnpauses, 1);
  EXPECT_EQ(continues, 1);
}

TEST_F(PauseTest, the_application_controller_answers_true_at_once_even_when_asked_for_the_menu) {
  // Built by hand, outside the container, and so without a canvas, music or audio.
  PauseController application;
  int applicationContinues = 0;
  auto continued = application.OnContinueGame.Add([&] { ++applicationContinues; });

  Task<bool> answer = application.PauseGame(true, CancellationToken());
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Step(30);
  EXPECT_EQ(shows, 0);

  application.UnpauseGame(true);
  // Even with true this controller raises no OnContinueGame, unlike the game's one in the
  // advertisement case.
  EXPECT_EQ(applicationContinues, 0);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(application.IsPaused());
}

// Both controllers: the flag is set before OnPauseGame and the clock stops after it; pauses are
// not counted, so the first resume wins.
TEST_F(PauseTest, both_controllers_raise_the_pause_before_stopping_the_clock_and_do_not_count_pauses) {
  PauseController application;
  // The time scale is static and shared by both controllers, so each pass has to end with it back
  // at 1 or the next pass would record a wrong first pair.
  for (IPauseController* each : {controller, static_cast<IPauseController*>(&application)}) {
    std::vector<std::pair<bool, float>> seen;
    auto paused = each->OnPauseGame.Add([&] { seen.emplace_back(each->IsPaused(), Time::TimeScale()); });
    each->PauseGame(false, CancellationToken()).Forget();
    each->PauseGame(false, CancellationToken()).Forget();
    // The first pause is heard with the flag set and the clock still at 1. The second raises the
    // event again, now at 0, because the first has already stopped the clock.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, float>>{{true, 1.0f}, {true, 0.0f}}));
    // One resume against two pauses is enough to clear the flag and restart the clock.
    each->UnpauseGame(false);
    EXPECT_FALSE(each->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
  }
}

}  // namespace
}  // namespace Orvalis::Game
