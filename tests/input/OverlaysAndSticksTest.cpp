// The caught overlay's escape at its edges, the look stick, and the movement stick on a canvas
// scaled by 2, on the real input side.
#include <functional>

#include <gtest/gtest.h>

#include "input/InputSceneTest.h"
#include "input/controls/GameLookInputMobileJoystick.h"
#include "input/overlays/GameInputCatchedView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/events/UiDriver.h"

namespace Orvalis::Testing {
namespace {

using Game::Input::GameInputCatchedView;

// The input side built, its canvas shown.
struct ShownInputTest : InputSceneTest {
  // The steps run here because Forget drops the show's task and nothing awaits it. Derived
  // fixtures start from a canvas that has had half a second to appear.
  ShownInputTest() {
    BuildInput();
    Step();
    manager->Show(Engine::CancellationToken{}).Forget();
    StepSeconds(0.5);
  }
};

struct CaughtOverlayTest : ShownInputTest {
  // These lookups can sit in member initializers because the base constructor, which builds the
  // scene, has finished by the time they run. Both pointers refer to objects the scene owns.
  GameInputCatchedView* overlay = &At<GameInputCatchedView>("InputCanvas/Caught");
  Engine::Image* fill = &At<Engine::Image>("InputCanvas/Caught/Fill");
  Engine::UiDriver driver;

  // Presses go through the UI by path instead of calling the overlay, so a press that the
  // overlay's state shuts out has no effect, as the tests rely on.
  void PressFree(int times = 1) {
    for (int i = 0; i < times; ++i) driver.Press("InputCanvas/Caught/Free");
  }
};

TEST_F(CaughtOverlayTest, presses_count_only_once_the_fade_in_is_over_and_the_tenth_ends_the_escape) {
  // The task is kept, not forgotten, because its completion is how the overlay reports that the
  // escape is over.
  Engine::Task<> escape = overlay->Show(Engine::CancellationToken{});
  Step();
  PressFree();  // still fading in
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  StepSeconds(0.5);
  PressFree();
  // Each counted press takes a tenth off the fill. The press during the fade-in left it at 1.0, so
  // this is the first to count and gives 0.9; four more give 0.5.
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.9f);
  PressFree(4);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
  PressFree(4);
  // Nine presses have counted here (1 + 4 + 4), so one is still owed. Had the early press been
  // counted, the escape would already be complete.
  EXPECT_FALSE(escape.IsCompleted());
  PressFree();
  EXPECT_TRUE(escape.IsCompleted());
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
}

// What ends an escape before the tenth press: the show completes, the fill still full.
struct EndCase {
  const char* what;
  // The cases are created before any fixture exists, so each action receives the running fixture
  // as an argument instead of capturing one.
  std::function<void(CaughtOverlayTest&)> end;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// reports instead of its raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.what; }
// The parameter interface is mixed into the existing fixture, which adds the cases without
// repeating the set-up. The fixture's members must stay public, since the case lambdas reach them
// from outside the class.
class CaughtOverlayEndTest : public CaughtOverlayTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(CaughtOverlayEndTest, ends_the_wait_with_the_fill_still_full) {
  Engine::Task<> escape = overlay->Show(Engine::CancellationToken{});
  StepSeconds(0.5);
  // Guards the check below: a show that had completed by itself would let every case pass without
  // its action doing anything.
  ASSERT_FALSE(escape.IsCompleted());
  // No step follows the action, so the task has to complete within the call itself and not on a
  // later frame.
  GetParam().end(*this);
  EXPECT_TRUE(escape.IsCompleted());
  // A full fill tells these ends apart from a won escape, which leaves it at 0.
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
}
INSTANTIATE_TEST_SUITE_P(
    Ends, CaughtOverlayEndTest,
    ::testing::Values(EndCase{"ForceAction", [](CaughtOverlayTest& t) { t.overlay->ForceAction(); }},
                      EndCase{"the game ending", [](CaughtOverlayTest& t) { t.restarter->EndGame(); }},
                      EndCase{"a catch", [](CaughtOverlayTest& t) { t.player->OnCatched.Raise(); }},
                      // The show completes at once, before the fade-out.
                      EndCase{"Hide", [](CaughtOverlayTest& t) { t.overlay->Hide(Engine::CancellationToken{}).Forget(); }},
                      // The earlier caller's wait ends as the next escape begins.
                      EndCase{"a second Show", [](CaughtOverlayTest& t) {
                                t.overlay->Show(Engine::CancellationToken{}).Forget();
                              }}));

TEST_F(CaughtOverlayTest, after_the_escape_presses_lower_the_fill_until_the_hide_and_the_next_escape_starts_full) {
  Engine::Task<> first = overlay->Show(Engine::CancellationToken{});
  StepSeconds(0.5);
  PressFree(3);
  overlay->ForceAction();
  ASSERT_TRUE(first.IsCompleted());
  // ForceAction ended the wait but did not hide the overlay, so this fourth press still counts: 1
  // - 4/10 = 0.6.
  PressFree();
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.6f);
  overlay->Hide(Engine::CancellationToken{}).Forget();
  StepSeconds(0.5);
  PressFree();  // on a hidden overlay: nothing
  // Three presses before the forced end and one after it make 4. Hiding does not reset the count;
  // the next Show does.
  EXPECT_EQ(overlay->Count(), 4);

  Engine::Task<> second = overlay->Show(Engine::CancellationToken{});
  // Checked before any step, so the fill and the count must be reset inside Show itself and not
  // when the fade-in ends.
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  EXPECT_EQ(overlay->Count(), 0);
  StepSeconds(0.5);
  // Nine presses must not be enough. If the four from the first escape had carried over, this one
  // would have ended at the sixth.
  PressFree(9);
  EXPECT_FALSE(second.IsCompleted());
  PressFree();
  EXPECT_TRUE(second.IsCompleted());
}

// The look stick, on the touch scheme's canvas in place of the look area.
constexpr std::string_view LookStickJson = R"({"objects": [
  {"name": "LookCanvas", "id": "lookCanvas",
   "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  {"type": "Canvas"}],
   "children": [
     {"name": "LookStick", "id": "lookStick",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                      "sizeDelta": [400, 400], "anchoredPosition": [1500, 300]},
                     {"type": "Image"}, {"type": "CanvasGroup", "alpha": 0},
                     {"type": "GameLookInputMobileJoystick", "joyStickTransform": {"ref": "lookKnob"},
                      "backgroundTransform": {"ref": "lookBase"}, "canvasParent": {"ref": "lookCanvas"}}],
      "children": [{"name": "Base", "id": "lookBase",
                    "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
                                   {"type": "Image", "raycastTarget": false}]},
                   {"name": "Knob", "id": "lookKnob",
                    "components": [{"type": "RectTransform", "sizeDelta": [80, 80]},
                                   {"type": "Image", "raycastTarget": false}]}]}]}
]})";

// Adds a second canvas to the input side that the base has already built and shown. Looks go to a
// journal of their own, apart from the inherited one.
struct LookStickTest : ShownInputTest {
  Game::Input::GameLookInputMobileJoystick* stick = nullptr;
  Journal looks;
  Engine::Subscription begin, end;

  LookStickTest() {
    {
      Engine::Runtime::ConstructionScope scope(runtime);
      level.BuildSceneFromString(scene, LookStickJson, "look-stick.json");
    }
    // This canvas joins the scene after BuildInput, so its objects have to be injected separately,
    // and before the stick is shown.
    container.InjectGameObject(*Engine::UiDriver::Find("LookCanvas"));
    stick = &At<Game::Input::GameLookInputMobileJoystick>("LookCanvas/LookStick");
    // The input is read while the event is being raised, so each entry holds the value a listener
    // would see at that moment.
    begin = stick->OnActionBegin.Add([this] {
      looks.push_back(fmt::format("Look {},{}", stick->Input().Horizontal, stick->Input().Vertical));
    });
    end = stick->OnActionEnd.Add([this] { looks.push_back("End"); });
    stick->Show(Engine::CancellationToken{}).Forget();
    StepSeconds(0.5);
  }
  // The world position without its z, which the test uses directly as a touch point in screen
  // pixels.
  glm::vec2 Base() {
    const glm::vec3 p = At<Engine::Transform>("LookCanvas/LookStick/Base").Position();
    return {p.x, p.y};
  }
};

TEST_F(LookStickTest, a_held_finger_looks_every_frame_by_the_knob_over_the_accuracy_until_it_lifts) {
  EXPECT_TRUE(stick->Available());
  const glm::vec2 base = Base();
  input.TouchDown(0, base);
  input.TouchMove(0, base + glm::vec2(300.0f, 0.0f));  // full deflection: 100 px of 50
  Step(3);  // the finger holds still
  // The 300 px drag is held at 100, and 100 / 50 gives 2. Three steps give exactly three entries,
  // so looks come from the frames and not from the touch events.
  EXPECT_EQ(looks, (Journal{"Look 2,0", "Look 2,0", "Look 2,0"}));

  looks.clear();
  ads->OnAdStarted.Raise();  // ends the action, and the finger still down resumes it
  Step();
  EXPECT_EQ(looks, (Journal{"End", "Look 2,0"}));

  looks.clear();
  input.TouchUp(0, base + glm::vec2(300.0f, 0.0f));
  Step(2);
  // Two steps after the lift add no further looks, and the end is reported once.
  EXPECT_EQ(looks, Journal{"End"});
  EXPECT_EQ(At<Engine::Transform>("LookCanvas/LookStick/Knob").LocalPosition(), glm::vec3(0.0f));
  stick->Hide(Engine::CancellationToken{}).Forget();
  // Checked without a step: the stick stops being available as soon as the hide begins, not when
  // its fade is over.
  EXPECT_FALSE(stick->Available());
}

// The movement stick on the input canvas scaled by 2: offsets are whole screen pixels, the knob
// travels at most 200 of them, and the input is its offset in canvas units over 100.
struct ScaledStickCase {
  glm::vec2 drag;  // screen pixels from the base
  glm::vec2 input;
  glm::vec2 knob;  // local position, canvas units
};
void PrintTo(const ScaledStickCase& c, std::ostream* out) { *out << c.drag.x << "," << c.drag.y; }
// Derives from InputSceneTest and not from ShownInputTest, so that the test can set the scale
// factor before any controls are shown.
class ScaledStickTest : public InputSceneTest, public ::testing::WithParamInterface<ScaledStickCase> {};

TEST_P(ScaledStickTest, moves_by_the_knob_offset_in_canvas_units) {
  BuildInput();
  At<Engine::Canvas>("InputCanvas").SetScaleFactor(2.0f);
  Step();
  manager->ChangeControls(0).Forget();
  StepSeconds(0.5);
  controller->InitPlayerInput({}).Forget();
  StepSeconds(1.0);
  const glm::vec3 b = At<Engine::Transform>("InputCanvas/Mobile/Stick/Base").Position();
  const glm::vec2 base(b.x, b.y);
  // Stops the test if the layout is not at scale 2, since every expected value below depends on
  // it.
  ASSERT_EQ(base, glm::vec2(600.0f, 600.0f));  // (300, 300) on the canvas
  journal.clear();
  input.TouchDown(0, base);
  input.TouchMove(0, base + GetParam().drag);
  // For a drag of (60, 80) px, length 100 is within the limit; halving gives a knob at (30, 40)
  // units, and dividing by 100 gives (0.3, 0.4). The move is raised by the touch itself, with no
  // step, and the touch-down on the base adds no entry.
  EXPECT_EQ(journal, Journal{fmt::format("Move {},{}", GetParam().input.x, GetParam().input.y)});
  const glm::vec3 knob = At<Engine::Transform>("InputCanvas/Mobile/Stick/Knob").LocalPosition();
  EXPECT_NEAR(knob.x, GetParam().knob.x, 1e-4f);
  EXPECT_NEAR(knob.y, GetParam().knob.y, 1e-4f);
}
// The last case truncates toward zero: 21.9 becomes 21 and -13.9 becomes -13, where rounding down
// would give -14. Halved, that is (10.5, -6.5).
INSTANTIATE_TEST_SUITE_P(
    Drags, ScaledStickTest,
    ::testing::Values(ScaledStickCase{{60.0f, 80.0f}, {0.3f, 0.4f}, {30.0f, 40.0f}},
                      ScaledStickCase{{600.0f, 0.0f}, {1.0f, 0.0f}, {100.0f, 0.0f}},   // held at 200 px
                      ScaledStickCase{{150.0f, 0.0f}, {0.75f, 0.0f}, {75.0f, 0.0f}},   // inside the 200 px
                      ScaledStickCase{{21.9f, -13.9f}, {0.105f, -0.065f}, {10.5f, -6.5f}}));  // truncated: 21, -13

}  // namespace
}  // namespace Orvalis::Testing
