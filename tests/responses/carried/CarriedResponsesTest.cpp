// Carried-item responses: what an item does as it reaches the hand, is dropped or consumed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/senses/ITarget.h"
#include "interaction/items/Grabbable.h"
#include "interaction/items/ICollisionable.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "responses/IOnConsume.h"
#include "responses/HudOverlayDoubles.h"
#include "responses/ResponseSceneTest.h"
#include "responses/carried/GrabbableFailCheckableEventOnInteractWith.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::Grabbable;

// Puts the responses under test on one torch, moves it through grabs, drops and consumes, and
// checks what the events, objects, sounds and animator did. A test calls Place() first, which
// builds the scene and links the torch to the hand, and then acts through Grab(), Drop(),
// Consume() or a string of step letters. Counters and doubles are attached after the scene exists,
// so they record only what the steps cause. The small classes further down stand for the player's
// target and the torch's collisions where a response needs something to act on.
struct CarriedTest : ResponseSceneTest {
  // An item carrying the given responses, and the hand that takes it.
  void Place(const std::string& responses, const std::string& others = "") {
    // The comma after the other objects is added only when there are some, since JSON does not
    // allow an empty element. The responses get no such care: they follow a comma directly, so at
    // least one must be given.
    LoadSceneJson(R"({"objects": [{"name": "Hand"}, )" + others + (others.empty() ? "" : ", ") +
                  R"({"name": "Torch", "id": "torch", "position": [0, 2, 0], "components": [{"type": "BoxCollider"},
      {"type": "Selectable"}, {"type": "Grabbable", "itemTransform": {"ref": "torch"}}, )" + responses + "]}]}");
    Step();
    Item().SetOffsetOnGrab(&Find("Hand").transform());
  }
  Grabbable& Item() { return On<Grabbable>("Torch"); }
  // The task is let go, so a test checks what the grab has done by the time the call returns or
  // after stepping.
  void Grab() { Item().ItemToHand(&Find("Hand").transform(), true, {}).Forget(); }
  void Drop() { Item().Drop(&Find("Hand").transform(), {0.0f, 0.0f, 0.0f}); }
  // Calls each consume response on the torch directly; no hands are involved and the torch is not
  // dropped.
  void Consume() {
    for (auto* response : Find("Torch").GetComponents<Game::Interaction::IOnConsume>()) response->DoOnConsume();
  }
  // Runs the letters from left to right without stepping a frame between them: "gdg" is a grab, a
  // drop and another grab. Other letters are ignored.
  void Do(const std::string& steps) {
    for (char step : steps) {
      if (step == 'g') Grab();
      if (step == 'd') Drop();
      if (step == 'c') Consume();
    }
  }
};

// Event responses on the item, the grabs (g), drops (d) and consumes (c), and what the event said.
struct CarriedEventCase {
  const char* response;
  const char* steps;
  int achieves;
  int fails;
};

class CarriedEventTableTest : public CarriedTest, public testing::WithParamInterface<CarriedEventCase> {};

TEST_P(CarriedEventTableTest, grabs_and_drops_achieve_or_fail_the_event) {
  const CarriedEventCase& c = GetParam();
  Place(c.response);
  // Watching starts once the scene has been built, so events raised while loading are not counted.
  Tally& held = Watch("Held");
  Do(c.steps);
  EXPECT_EQ(held.achieves, c.achieves);
  EXPECT_EQ(held.fails, c.fails);
}

// For "gdg" the first response achieves on both grabs and fails on the one drop, giving 2 and 1;
// for "gc" the consume fails the event just as a drop would. The field eventToFailOnDropName does
// not decide the outcome: AchieveCheckableEventOnDrop achieves the event it names, and
// PlayAnimationOnGrab leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    Items, CarriedEventTableTest,
    testing::Values(CarriedEventCase{R"({"type": "CheckableEventOnGrabDrop", "eventToAchieveIfObjectOnHand": "Held"})", "gdg", 2, 1},
                    CarriedEventCase{R"({"type": "CheckableEventOnGrabDrop", "eventToAchieveIfObjectOnHand": "Held"})", "gc", 1, 1},
                    CarriedEventCase{R"({"type": "FailCheckableEventOnGrab", "failEventName": "Held"})", "gdg", 0, 2},
                    CarriedEventCase{R"({"type": "AchieveCheckableEventOnDrop", "eventToFailOnDropName": "Held"})", "gdgd", 2, 0},
                    CarriedEventCase{R"({"type": "FailCheckableEventOnDrop", "eventToFailOnDropName": "Held"})", "gd", 0, 1},
                    CarriedEventCase{R"({"type": "PlayAnimationOnGrab", "eventToFailOnDropName": "Held"})", "gdg", 0, 0}));

TEST_F(CarriedTest, objects_follow_the_item_and_the_one_way_switch_happens_on_the_first_drop_only) {
  Place(R"({"type": "ActiveObjectOnGrabDrop", "objectToActive": {"ref": "glow"}, "activeOnGrab": false},
           {"type": "SwitchBetweenObjectsOnDrop", "objectActiveOnBegin": {"ref": "full"}, "objectUnactiveOnBegin": {"ref": "empty"}},
           {"type": "SetRotationOnDrop", "rotation": [0, 90, 0]})",
        R"({"name": "Glow", "id": "glow"}, {"name": "Full", "id": "full"}, {"name": "Empty", "id": "empty", "active": false})");
  Grab();
  // activeOnGrab is false, so the glow is off in the hand and comes on with the drop.
  EXPECT_FALSE(Find("Glow").ActiveSelf());
  Drop();
  EXPECT_TRUE(Find("Glow").ActiveSelf());
  EXPECT_FALSE(Find("Full").ActiveSelf());
  EXPECT_TRUE(Find("Empty").ActiveSelf());
  EXPECT_NEAR(Find("Torch").transform().EulerAngles().y, 90.0f, 0.01f);
  // Full is switched back on by hand: if the switch ran on every drop, the next one would turn it
  // off again.
  Find("Full").SetActive(true);
  Do("gd");
  EXPECT_TRUE(Find("Full").ActiveSelf());  // the second object is already on
}

TEST_F(CarriedTest, a_drop_sounds_and_makes_noise_at_the_item_and_a_grab_shows_its_message_once_when_asked) {
  localization.texts = {{"torch", "A torch"}};
  Place(R"({"type": "PlaySoundOnDrop", "audioName": "Clank", "noiseIntensity": 2},
           {"type": "ShowMessageOnGrab", "message": "torch", "metOnlyOnce": true},
           {"type": "StopSoundsOfTransformOnGrab"})");
  // Two full rounds give two sounds and two noises, but a single message because of metOnlyOnce.
  Do("gdgd");
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Clank", "Clank"}));
  // Stops the test here if a noise is missing, since the next line reads the first entry.
  ASSERT_EQ(noise.noises.size(), 2u);
  EXPECT_EQ(noise.noises[0].second, Game::Audio::NoiseIntensity::Medium);
  EXPECT_EQ(line.shown, std::vector<std::string>{"A torch"});
}

// Only the mask is kept; the positions, transform and collider are null, so the double suits
// responses that use nothing but the mask.
class Target final : public Game::IA::ITarget {
 public:
  int mask = 0;
  bool IsVisible() const override { return true; }
  void SetIsVisible(bool) override {}
  int MaskedToEnemiesWithLevel() const override { return mask; }
  void SetMaskedToEnemiesWithLevel(int value) override { mask = value; }
  Engine::Transform* CheckPosition() const override { return nullptr; }
  Engine::Transform* FeetPosition() const override { return nullptr; }
  Engine::Collider* Collider() const override { return nullptr; }
  Engine::Transform* Transform() const override { return nullptr; }
};

class DropCollisions final : public Engine::Component, public Game::Interaction::ICollisionable {
 public:
  static void Reflect(Engine::TypeBuilder<DropCollisions>&) {}
  int switchedOn = 0;
  void SetKinematic(bool) override {}
  // Adds 1 for true and 0 for false, so only switching on is counted and calls that switch the
  // events off leave no trace.
  void SetFireEventsEnabled(bool value) override { switchedOn += value; }
};
BRASK_REGISTER_COMPONENT(DropCollisions);

TEST_F(CarriedTest, the_player_is_masked_while_carrying_and_collisions_count_a_delay_after_the_drop) {
  Place(R"({"type": "DoPlayerIsHidenFromEnemiesOnGrabDrop"}, {"type": "DropCollisions"},
           {"type": "EnableCollisionDetectionOnDrop", "detectCollisionsDelay": 0.5})");
  Target target;
  player.target = &target;
  Grab();
  EXPECT_EQ(target.mask, 1);
  Drop();
  EXPECT_EQ(target.mask, 0);
  // The two steps fall on either side of the 0.5 second delay, at 0.4 and 0.6 seconds, so the
  // result does not hang on the exact frame in which the delay ends.
  StepSeconds(0.4);
  EXPECT_EQ(On<DropCollisions>("Torch").switchedOn, 0);
  StepSeconds(0.2);
  EXPECT_EQ(On<DropCollisions>("Torch").switchedOn, 1);
}

TEST_F(CarriedTest, animator_flags_follow_enabling_grabs_and_drops) {
  Place(R"({"type": "Animator"}, {"type": "AnimatorParameterOnGrabDrop", "animator": {"ref": "torch"},
           "onEnableData": {"parameterName": "Lit", "parameterValue": false},
           "onGrabData": {"parameterName": "Lit", "parameterValue": true},
           "onDropData": {"parameterName": "Dropped", "parameterValue": true}},
           {"type": "AnimatorParameterOnDrop", "animator": {"ref": "torch"}, "parameterName": "Lit", "parameterValue": false})");
  auto& animator = On<Engine::Animator>("Torch");
  using Engine::AnimatorControllerParameterType;
  Engine::AnimatorControllerLayer base;
  base.name = "Base";
  // The controller is made in code after the scene is loaded, and the flags exist only from here
  // on. The grab has to come later, or there would be no parameter to set.
  animator.SetRuntimeAnimatorController(Engine::AnimatorController::Make(
      {{"Lit", AnimatorControllerParameterType::Bool}, {"Dropped", AnimatorControllerParameterType::Bool}}, {base}));
  Step();
  Grab();
  EXPECT_TRUE(animator.GetBool("Lit"));
  Drop();
  EXPECT_TRUE(animator.GetBool("Dropped"));
  // The drop data of the first response touches only Dropped; Lit is cleared by the second one,
  // AnimatorParameterOnDrop, so both must have run.
  EXPECT_FALSE(animator.GetBool("Lit"));
}

struct VisionTest : CarriedTest {
  FakeGameInputControllerManager controls;
  VisionImage& vision = Add<VisionImage>();
  VisionTest() {
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(controls);
    // The response has to find the vision image in this list; the hint line is there too, so it
    // must pick the right kind of overlay.
    controls.overlays = {&line, &vision};
  }
};

TEST_F(VisionTest, carrying_the_lens_shows_its_image_and_dropping_it_hides_the_image_and_without_the_view_nothing_happens) {
  Place(R"({"type": "ShowThroughtImagePlayerVisionViewOnGrabDrop", "imageToSeeThroughtSprite": "RedLens"})");
  Do("gd");
  EXPECT_EQ(vision.shown, std::vector<std::string>{"RedLens"});
  EXPECT_EQ(vision.hides, 1);
  // With the image gone from the list, the same grab and drop must neither fail nor reach it, so
  // both counts stay at 1.
  controls.overlays = {&line};
  Do("gd");
  EXPECT_EQ(vision.shown.size(), 1u);
  EXPECT_EQ(vision.hides, 1);
}

TEST_F(CarriedTest, a_placed_item_fails_its_event_when_told) {
  Place(R"({"type": "GrabbableFailCheckableEventOnInteractWith", "eventToFailName": "Held"})");
  // Achieved first, because an event that was never achieved would pass the check below even if
  // FailEvent() did nothing.
  events.GetCheckableEvent("Held")->Achieve();
  On<Game::Interaction::GrabbableFailCheckableEventOnInteractWith>("Torch").FailEvent();
  EXPECT_FALSE(Achieved("Held"));
}

}  // namespace
}  // namespace Orvalis::Testing
