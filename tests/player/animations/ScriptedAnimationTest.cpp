// Scripted player animations on the demo's player template: a dummy rig takes the camera, its
// clip (1 s) plays, and the player is put down where the camera ended with posture, controls and
// catchability given back. The posture controls stand in for the input side: their forced
// action stands the player up or bends it down.
#include <gtest/gtest.h>

#include "flow/FlowDoubles.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/TransformTweens.h"
#include "player/PlayerScene.h"
#include "player/animations/DummyAnimation.h"
#include "player/animations/DummyAnimationActions.h"

namespace Orvalis::Testing {
namespace {

using Flags = Game::Player::PlayAnimation::Flags;

// Plays a scripted animation on a rig built in code and checks what the player gets back, then
// drives a push and a slide action on bare objects without a player. Play takes catchability and
// the pause view away at once, and the controls as the flags ask; the camera goes to the rig, and
// the body is later placed by the rig's last position. Posture changes pass through fake input
// views whose begin events call StandUp and BendDown, so Make subscribes to them before any Play.
// The actions sit on one object with the component whose start and end events drive them.
constexpr const char* kDummyController = R"({"type": "AnimatorController", "parameters": [],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
    {"name": "Idle", "motion": {"name": "Idle", "length": 1.0, "loop": true}},
    {"name": "Vault", "motion": {"name": "Vault", "length": 1.0}}]}]})";

struct ScriptedAnimationTest : PlayerScene {
  FakeGameInputControllerManager inputs;
  FakeInputView pause, standUp, bendDown;
  Engine::GameObject* dummy = nullptr;
  Engine::Animator* rig = nullptr;
  Game::Player::DummyAnimation* animation = nullptr;
  std::vector<Engine::Subscription> postures;

  // The fixture owns the fake views and the scheme keeps only their addresses. Build has to come
  // before Inject, because it is what sets the player.
  void Make(Flags flags) {
    inputs.scheme.pauseGameInputView = &pause;
    inputs.scheme.standUpInputView = &standUp;
    inputs.scheme.bendDownInputView = &bendDown;
    Build();
    postures.push_back(standUp.OnActionBegin.Add([this] { player->StandUp({}).Forget(); }));
    postures.push_back(bendDown.OnActionBegin.Add([this] { player->BendDown({}).Forget(); }));
    Engine::Runtime::ConstructionScope scope(runtime);
    dummy = &Create("Dummy");
    dummy->transform().SetPosition({2.0f, 1.5f, 3.0f});
    dummy->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    rig = &dummy->AddComponent<Engine::Animator>();
    rig->SetRuntimeAnimatorController(
        std::dynamic_pointer_cast<Engine::AnimatorController>(loader.AssetFromString(kDummyController, "Dummy.json")));
    animation = &dummy->AddComponent<Game::Player::DummyAnimation>();
    animation->Inject(player, &inputs, &time);
    animation->Set(rig, Engine::AnimationClip::Make("Vault", 1.0f));
    animation->SetFlags(flags);
  }
  // Turns an angle read as 0 to 360 into -180 to 180, so 350 becomes -10 and 90 stays 90.
  float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
};

TEST_F(ScriptedAnimationTest, the_dummy_takes_the_camera_and_the_player_is_put_down_where_it_ended_in_control) {
  Make({.startStandup = true, .endStandup = true, .blockPlayerMoveOnStart = true, .blockPlayerLookOnStart = true,
        .unblockPlayerMoveOnEnd = true, .unblockPlayerLookOnEnd = true});
  EXPECT_FALSE(rig->Enabled());
  Engine::Task<> play = animation->Play({});
  EXPECT_FALSE(player->CanBeCatched());
  EXPECT_FALSE(player->CanMove());
  EXPECT_FALSE(player->CanLook());
  EXPECT_EQ(pause.calls, std::vector<std::string>{"Hide"});
  EXPECT_EQ(inputs.forceHides, 1);
  StepSeconds(0.55);
  EXPECT_LT(glm::distance(CameraTransform().Position(), dummy->transform().Position()), 0.05f);
  EXPECT_TRUE(rig->Enabled());
  EXPECT_TRUE(rig->GetCurrentAnimatorStateInfo(0).IsName("Vault"));
  // The rig carries the camera on: forward, and tilted 10 degrees up.
  dummy->transform().SetPosition({3.0f, 1.5f, 4.0f});
  dummy->transform().SetEulerAngles({-10.0f, 90.0f, 0.0f});
  ASSERT_TRUE(StepUntil([&] { return play.IsCompleted(); }, 60 * 2));
  EXPECT_FALSE(rig->Enabled());
  // The body takes x and z from the rig's last place, (3, 4), not from the (2, 3) where the
  // animation began.
  EXPECT_NEAR(Body().x, 3.0f, 0.05f);
  EXPECT_NEAR(Body().z, 4.0f, 0.05f);
  EXPECT_TRUE(player->CanMove());
  EXPECT_TRUE(player->CanLook());
  EXPECT_TRUE(player->CanBeCatched());
  // Only Show is in this list because the hiding at the start went through the forced hide,
  // counted in forceHides.
  EXPECT_EQ(inputs.calls, std::vector<std::string>{"Show"});
  EXPECT_EQ(pause.calls, (std::vector<std::string>{"Hide", "Show"}));
  // The look goes on from the rig's view: a pitch read back as 350 is 10 degrees up, not the limit.
  EXPECT_NEAR(Rig().DesiredRotation().x, 90.0f, 0.5f);
  EXPECT_NEAR(Rig().DesiredRotation().y, -10.0f, 0.5f);
  // A zero look input adds no turn, so a second later the camera must still look 10 degrees up.
  Camera().MoveCamera({0.0f, 0.0f});
  StepSeconds(1.0);
  EXPECT_NEAR(Signed(Camera().GetCameraRotation().x), -10.0f, 1.0f);
}

// One row of the table: how the player begins, which two end flags are set, and the posture
// expected afterwards.
struct PostureCase {
  bool startCrouched;
  bool endStandup;
  bool unblockMove;
  bool endsStanding;
};
struct ScriptedPostureTest : ScriptedAnimationTest, testing::WithParamInterface<PostureCase> {};

TEST_P(ScriptedPostureTest, the_posture_is_set_for_the_animation_and_for_after_it) {
  const PostureCase& c = GetParam();
  Make({.startStandup = true, .endStandup = c.endStandup, .blockPlayerMoveOnStart = true,
        .unblockPlayerMoveOnEnd = c.unblockMove});
  if (c.startCrouched) {
    // Bent directly, not through the fake view, and given a second to finish, so that Play finds a
    // crouched player to stand up.
    player->BendDown({}).Forget();
    StepSeconds(1.0);
    ASSERT_FALSE(player->IsStanding());
  }
  Engine::Task<> play = animation->Play({});
  EXPECT_TRUE(player->IsStanding());  // stood up before the dummy plays
  ASSERT_TRUE(StepUntil([&] { return play.IsCompleted(); }, 60 * 3));
  EXPECT_EQ(player->IsStanding(), c.endsStanding);
  EXPECT_EQ(player->CanMove(), c.unblockMove);
  EXPECT_EQ(pause.calls, (std::vector<std::string>{"Hide", "Show"}));  // shown again in every case
  EXPECT_TRUE(player->CanBeCatched());
}

// In each row the final posture follows endStandup. Row one starts crouched without it and has to
// end crouched again although the animation stood the player up; row two stays standing; row three
// starts crouched, ends standing and keeps movement blocked.
INSTANTIATE_TEST_SUITE_P(Postures, ScriptedPostureTest,
                         testing::Values(PostureCase{true, false, true, false}, PostureCase{false, true, true, true},
                                         PostureCase{true, true, false, true}));

struct DummyActionsTest : Engine::Testing::SceneTest {
  Engine::StandardSystems systems{runtime};
  Utils::TimeAdapter& time = Add<Utils::TimeAdapter>();
  FakeAudioProvider audio;
  Engine::GameObject& rig = Create("Dummy");
  Game::Player::DummyAnimationEvents& events = rig.AddComponent<Game::Player::DummyAnimationEvents>();
  Engine::GameObject& crate = Create("Crate");
  Engine::GameObject& shutter = Create("Shutter");
  Engine::Rigidbody* body = nullptr;
  Game::Player::DummyAnimationApplyForceAction* push = nullptr;
  Game::Player::DummyAnimationMoveAction* slide = nullptr;

  DummyActionsTest() {
    crate.transform().SetPosition({0.0f, 5.0f, 0.0f});
    crate.AddComponent<Engine::SphereCollider>().SetRadius(0.2f);
    body = &crate.AddComponent<Engine::Rigidbody>();
    // Kinematic and without gravity, the crate rests at y = 5 until the push; once released it
    // still does not fall, so its motion along z comes from the push alone.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    shutter.transform().SetPosition({1.0f, 0.0f, 0.0f});
    Engine::Runtime::ConstructionScope scope(runtime);
    push = &rig.AddComponent<Game::Player::DummyAnimationApplyForceAction>();
    push->Inject(&audio, &time);
    push->Set(body, {0.0f, 0.0f, 2.0f});
    slide = &rig.AddComponent<Game::Player::DummyAnimationMoveAction>();
    slide->Inject(&audio, &time);
    // From (1, 0, 0) up by 2 over 1 s, so y should be about 2 after one second and about 1 after
    // half.
    slide->Set(&shutter.transform(), {0.0f, 2.0f, 0.0f}, 1.0f);
  }
};

TEST_F(DummyActionsTest, the_events_push_and_slide_and_the_end_puts_both_back_with_their_sounds) {
  push->SetSteps(true, true, 0.5f, 0.0f);
  push->SetSounds("Creak", "");
  slide->SetSteps(true, true);
  slide->SetSounds("", "Thud");
  events.StartActionEvent();
  StepSeconds(0.4);
  EXPECT_TRUE(body->IsKinematic());  // its start waits 0.5 s
  // One second in all since the start event: the push has had about half a second after its delay,
  // the slide its full second.
  StepSeconds(0.6);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_GT(crate.transform().Position().z, 0.1f);
  EXPECT_GT(shutter.transform().Position().y, 1.9f);
  events.EndActionEvent();
  // Two frames have to be enough, so both objects are put back directly and not moved back over
  // time.
  Step(2);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_EQ(crate.transform().Position(), glm::vec3(0.0f, 5.0f, 0.0f));
  EXPECT_EQ(shutter.transform().Position(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(audio.atTransform, (std::vector<std::string>{"Creak", "Thud"}));  // empty names play nothing
}

TEST_F(DummyActionsTest, an_action_without_its_start_does_nothing_and_the_move_stops_even_without_its_end) {
  push->SetSteps(false, false);
  slide->SetSteps(false, false);
  events.StartActionEvent();
  StepSeconds(0.5);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_EQ(shutter.transform().Position(), glm::vec3(1.0f, 0.0f, 0.0f));

  // Only the start step is on: the slide may begin, and the end event has to stop it without
  // moving it back.
  slide->SetSteps(true, false);
  events.StartActionEvent();
  StepSeconds(0.5);
  const float halfway = shutter.transform().Position().y;
  EXPECT_GT(halfway, 0.5f);
  events.EndActionEvent();
  // The time the slide would have needed to reach the top, had it not been stopped.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(shutter.transform().Position().y, halfway);  // stopped, not put back
  EXPECT_TRUE(audio.atTransform.empty());
}

}  // namespace
}  // namespace Orvalis::Testing
