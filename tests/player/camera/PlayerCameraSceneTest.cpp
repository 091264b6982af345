// The camera rig: look input through the limits and the settings, the easing, the far clip plane
// and background for the Darker option, the items camera, shakes and the stunned poses.
#include "platform/core/math/Random.h"
#include "platform/render/Camera.h"
#include "player/camera/CameraParameters.h"
#include "player/followers/FollowTransformSmooth.h"
#include "player/PlayerScene.h"

namespace Orvalis::Testing {
namespace {

// Look only feeds the desired rotation, which clamps and updates at once; the view itself moves
// when a frame is stepped. Tests therefore read Rig().DesiredRotation() straight after Look and
// CameraTransform() after Step.
struct PlayerCameraSceneTest : PlayerScene {
  // One frame of look input at the fixed delta (1/60 s).
  void Look(float h, float v) { Camera().MoveCamera({h, v}); }
};

struct LookCase {
  float h, v;
  bool invertY;
  float sensitivity;
  float yaw, pitch;  // after one frame from (0, 0)
};
class LookTest : public PlayerCameraSceneTest, public testing::WithParamInterface<LookCase> {};

// Two cases go beyond plain turning. An input of 600 at sensitivity 20 would turn 600 x 20 / 60 =
// 200 degrees, so the pitch stops at the limit of -80. The -30 case at sensitivity 40 gives -30 x
// 40 / 60 = -20 with invertY set, which shows that inversion leaves the yaw alone.
TEST_P(LookTest, look_input_turns_by_the_sensitivity_over_the_frame) {
  Build();
  const LookCase c = GetParam();
  settings->SetInvertY(c.invertY);
  settings->SetSensivityValue(c.sensitivity);
  Rig().SetDesiredRotation({0, 0});
  Step();  // the next frame's delta is the fixed one
  Look(c.h, c.v);
  EXPECT_NEAR(Rig().DesiredRotation().x, c.yaw, 1e-4f);
  EXPECT_NEAR(Rig().DesiredRotation().y, c.pitch, 1e-4f);
}
// 60 units of input at sensitivity 20 over 1/60 s turn 20 degrees; pushing up looks up (negative
// pitch) unless inverted; a positive horizontal input turns right.
INSTANTIATE_TEST_SUITE_P(Inputs, LookTest,
                         testing::Values(LookCase{60, 0, false, 20, 20, 0}, LookCase{0, 60, false, 20, 0, -20},
                                         LookCase{0, 60, true, 20, 0, 20}, LookCase{-30, 0, true, 40, -20, 0},
                                         LookCase{0, 600, false, 20, 0, -80}));

TEST_F(PlayerCameraSceneTest, a_pitch_read_back_from_the_view_stays_where_it_is_on_the_next_look) {
  Build();
  Rig().SetDesiredRotation({0, -10});  // looking 10 degrees up
  // Twenty frames are enough for the easing to finish: if a third of the gap closes each frame, 10
  // degrees shrink to about 0.003, far inside the 0.1 tolerance.
  Step(20);
  Camera().Free();  // the desired rotation is read back from the view: a pitch of 350
  EXPECT_NEAR(Rig().DesiredRotation().y, 350.0f, 0.1f);
  // Even zero input passes through the pitch limits. An angle of 350 has to be brought back to -10
  // first, because clamped as it stands it would exceed the positive limit and throw the view
  // downward.
  Look(0, 0);
  EXPECT_NEAR(Rig().DesiredRotation().y, -10.0f, 0.1f) << "not snapped to the lower limit";
  Step(20);
  EXPECT_NEAR(CameraTransform().EulerAngles().x, 350.0f, 0.1f);
}

TEST_F(PlayerCameraSceneTest, the_view_eases_toward_the_desired_rotation_only_while_looking_is_allowed) {
  Build();
  Rig().SetDesiredRotation({90, 0});
  Step();
  // One frame covers about a third of the 90 degrees, so this is near 30; the bounds of 10 and 80
  // only rule out no movement and a snap.
  const float first = CameraTransform().EulerAngles().y;
  EXPECT_GT(first, 10.0f);
  EXPECT_LT(first, 80.0f) << "a third of the way at 1/60 s";
  EXPECT_NEAR(Controller().transform().EulerAngles().y, 90.0f, 0.01f) << "the body turns at once";
  player->SetCanLook(false);
  Look(60, 0);
  EXPECT_NEAR(Rig().DesiredRotation().x, 90.0f, 1e-4f) << "look input ignored";
  // With looking forbidden the view must hold this angle for ten frames, although 60 degrees of
  // easing are still pending.
  Step(10);
  EXPECT_NEAR(CameraTransform().EulerAngles().y, first, 1e-3f) << "no easing";
  player->SetCanLook(true);
  // A third per 1/60 s is a rate of 20 per second, so 0.05 s gives 20 x 0.05 = 1, the whole
  // remaining turn in one frame.
  runtime.Step(0.05f);  // a long frame completes the blend
  EXPECT_NEAR(CameraTransform().EulerAngles().y, 90.0f, 0.01f);
}

TEST_F(PlayerCameraSceneTest, viewpoint_limits_centre_the_view_and_the_walking_ones_come_back_unchanged) {
  Build(R"(, {"name": "Telescope", "components": [
    {"type": "CameraParameters", "limitX": true, "minX": 20, "maxX": 60, "limitY": true, "minY": -10, "maxY": 10}]})");
  auto* telescope = Find("Telescope")->GetComponent<Game::Player::CameraParameters>();
  // Taking a viewpoint's limits moves the desired rotation to the middle of each range: (20 + 60)
  // / 2 = 40 for yaw and (-10 + 10) / 2 = 0 for pitch.
  Rig().SetCameraLimits(telescope);
  EXPECT_NEAR(Rig().DesiredRotation().x, 40.0f, 1e-4f);
  EXPECT_NEAR(Rig().DesiredRotation().y, 0.0f, 1e-4f);
  Step();
  // At the default sensitivity this input is worth 200 degrees, so 40 would become 240 and is held
  // at maxX.
  Look(600, 0);
  EXPECT_NEAR(Rig().DesiredRotation().x, 60.0f, 1e-4f);
  // Null brings the walking limits back without moving the view. The same input then adds its full
  // 200 degrees, 60 + 200 = 260.
  Rig().SetCameraLimits(nullptr);
  EXPECT_NEAR(Rig().DesiredRotation().x, 60.0f, 1e-4f);
  Look(600, 0);
  EXPECT_NEAR(Rig().DesiredRotation().x, 260.0f, 1e-3f) << "no yaw limit while walking";
}

TEST_F(PlayerCameraSceneTest, the_far_clip_plane_and_background_follow_the_darker_option_each_time) {
  Build();
  Engine::Camera& camera = *Camera().Camera();
  Camera().StartCamera();
  EXPECT_EQ(camera.ClearFlags(), Engine::CameraClearFlags::Skybox);
  EXPECT_FLOAT_EQ(Camera().CameraFarClipPlane(), 200.0f);
  // Changing the option is followed by another StartCamera, which has to read the setting afresh
  // instead of reusing what it found the first time.
  settings->SetDarker(true);
  Camera().StartCamera();
  EXPECT_EQ(camera.ClearFlags(), Engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(camera.BackgroundColor(), Engine::Color::Black());
  EXPECT_FLOAT_EQ(Camera().CameraFarClipPlane(), 25.0f);
  // The default distance stays 200 even with Darker on, so a caller can widen the view for a
  // while. RestoreFarClipPlane then goes back to the distance the option asks for, 25 here, not to
  // the default.
  Camera().SetCameraFarClipPlane(Camera().DefaultFarClipPlane());
  EXPECT_FLOAT_EQ(camera.FarClipPlane(), 200.0f);
  Camera().RestoreFarClipPlane();
  EXPECT_FLOAT_EQ(camera.FarClipPlane(), 25.0f);
  settings->SetDarker(false);
  // No StartCamera comes between, so the restore itself must consult the current setting.
  Camera().RestoreFarClipPlane();
  EXPECT_FLOAT_EQ(camera.FarClipPlane(), 200.0f);
}

TEST_F(PlayerCameraSceneTest, the_items_camera_draws_over_the_main_one_only_while_switched_on) {
  Build();
  EXPECT_EQ(Engine::Camera::AllCameras().size(), 1u);
  Camera().SetRenderItems(true);
  auto cameras = Engine::Camera::AllCameras();
  // Stops the test before cameras[1] is read from a shorter list. The order matters too: the items
  // camera comes after the main one, so its picture lands on top.
  ASSERT_EQ(cameras.size(), 2u);
  EXPECT_EQ(cameras[0], Camera().Camera());
  EXPECT_EQ(cameras[1]->CullingMask(), 1u << 12) << "the CameraOverlayItems layer";
  Camera().SetRenderItems(false);
  EXPECT_EQ(Engine::Camera::AllCameras().size(), 1u);
}

TEST_F(PlayerCameraSceneTest, shakes_move_the_view_for_half_a_second_and_settle_back) {
  Build();
  // A fixed seed makes the shake's random offsets the same on each run, so the bounds below cannot
  // fail by chance.
  Engine::Random::InitState(7);
  Rig().FollowSmooth()->SetEnabled(false);  // hold the camera still to see the shake alone
  const glm::vec3 still = CameraTransform().LocalPosition();
  Camera().ShakeCameraStrong();
  float strongest = 0.0f;
  // Thirty frames of 1/60 s span the half second of the shake; the five frames after the loop
  // leave time to settle.
  for (int i = 0; i < 30; ++i) {
    Step();
    strongest = std::max(strongest, glm::distance(CameraTransform().LocalPosition(), still));
  }
  EXPECT_GT(strongest, 0.05f);
  EXPECT_LE(strongest, 0.3f + 1e-4f);
  Step(5);
  EXPECT_NEAR(glm::distance(CameraTransform().LocalPosition(), still), 0.0f, 1e-4f);
  Camera().ShakeCameraSoft();
  // Cleared so that the strong shake's peak, up to 0.3, does not count against the soft limit of
  // 0.1.
  strongest = 0.0f;
  // Covers the 30 frames of the shake and the 5 of settling in one go.
  for (int i = 0; i < 35; ++i) {
    Step();
    strongest = std::max(strongest, glm::distance(CameraTransform().LocalPosition(), still));
  }
  EXPECT_LE(strongest, 0.1f + 1e-4f);
}

TEST_F(PlayerCameraSceneTest, the_stunned_pose_places_the_view_and_the_eyes_for_the_posture) {
  Build();
  // No frame is stepped before the checks, so the view has to jump to the pose at once instead of
  // easing there.
  Camera().SetStunedTransform(true);
  Engine::Transform* pose = Find("Player")->transform().Find("Capsule/StunnedStanding");
  ASSERT_NE(pose, nullptr);
  EXPECT_NEAR(glm::distance(CameraTransform().Position(), pose->Position()), 0.0f, 1e-4f);
  EXPECT_NEAR(CameraTransform().EulerAngles().x, 30.0f, 0.01f);
  // The mount point the camera follows moves as well, from -0.4 to -0.2 while stunned, and leaving
  // the pose must put it back.
  EXPECT_NEAR(Rig().FollowSmooth()->TransformToFollow()->LocalPosition().y, -0.2f, 1e-5f);
  Camera().SetStunedTransform(false);
  EXPECT_NEAR(Rig().FollowSmooth()->TransformToFollow()->LocalPosition().y, -0.4f, 1e-5f);
}

}  // namespace
}  // namespace Orvalis::Testing
