// The camera model: projections against the Display, level data, drawing order of two cameras.
#include <gtest/gtest.h>

#include "platform/level/LevelLoader.h"
#include "platform/render/Camera.h"
#include "platform/ui/layout/Display.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

struct CameraTest : SceneTest {
  // The Display is shared state that a test below changes, so each test sets it again. The camera
  // member is built before this body runs, so its projections have to follow the size set
  // afterwards.
  CameraTest() { Display::SetSize(800, 600); }
  Camera& camera = Add<Camera>();
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, projects_world_points_to_screen_pixels_from_the_bottom_left) {
  camera.SetFieldOfView(90.0f);  // tan 45° = 1: at depth 10 the screen spans ±10 up and ±13.33 across
  camera.transform().SetPosition({1, 2, 3});
  // The third number is the distance along the view direction, 13 - 3 = 10, and the centre of an
  // 800 x 600 screen is (400, 300).
  ExpectNear(camera.WorldToScreenPoint({1, 2, 13}), {400, 300, 10});
  ExpectNear(camera.WorldToScreenPoint({1, 12, 13}), {400, 600, 10});
  // The half width at depth 10 is 10 * 800 / 600 = 40 / 3, so this point lies exactly on the left
  // edge.
  ExpectNear(camera.WorldToScreenPoint({1 - 40.0f / 3.0f, 2, 13}), {0, 300, 10});
  // Behind the camera the depth is negative.
  EXPECT_LT(camera.WorldToScreenPoint({1, 2, -5}).z, 0.0f);

  // Turned to look along +X, a point ahead is centred and one on its right (-Z) is right of centre.
  camera.transform().SetEulerAngles({0, 90, 0});
  ExpectNear(camera.WorldToScreenPoint({11, 2, 3}), {400, 300, 10});
  EXPECT_GT(camera.WorldToScreenPoint({11, 2, -2}).x, 400.0f);
}

TEST_F(CameraTest, a_screen_point_becomes_a_viewport_point_and_a_ray_through_it) {
  // 200 / 800 = 0.25 and 450 / 600 = 0.75; the depth passes through unchanged.
  ExpectNear(camera.ScreenToViewportPoint({200, 450, 7}), {0.25f, 0.75f, 7});

  camera.SetFieldOfView(90.0f);
  camera.SetNearClipPlane(0.5f);
  camera.transform().SetPosition({0, 1, 0});
  const Ray centre = camera.ScreenPointToRay({400, 300, 0});
  // The ray starts on the near plane and not at the camera, hence z = 0.5.
  ExpectNear(centre.origin, {0, 1, 0.5f});
  ExpectNear(centre.direction, {0, 0, 1});
  // The top edge of the screen is 45° up; the ray hits what the projection put there.
  const Ray top = camera.ScreenPointToRay({400, 600, 0});
  ExpectNear(top.direction, glm::normalize(glm::vec3(0, 1, 1)));
  const glm::vec3 target{3, 4, 9};
  const glm::vec3 screen = camera.WorldToScreenPoint(target);
  const Ray through = camera.ScreenPointToRay(screen);
  // Measured from the ray's own origin, which is on the near plane. The direction matches only if
  // projection and ray are inverses of each other.
  ExpectNear(glm::normalize(target - through.origin), through.direction);
}

TEST_F(CameraTest, follows_a_display_resize) {
  camera.SetFieldOfView(90.0f);
  Display::SetSize(1000, 500);
  // The field of view is vertical: at depth 10 the half height is 10, so y = 5 is halfway from the
  // centre to the top, 250 + 125 = 375.
  ExpectNear(camera.WorldToScreenPoint({0, 5, 10}), {500, 375, 10});
  EXPECT_FLOAT_EQ(Camera::Aspect(), 2.0f);
}

// At 0 or 180 degrees the tangent of the half angle is zero or unbounded and no usable projection
// exists, so the setter clamps to 1 and 179.
TEST_F(CameraTest, field_of_view_is_kept_within_its_range) {
  camera.SetFieldOfView(0.0f);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 1.0f);
  camera.SetFieldOfView(200.0f);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 179.0f);
}

TEST_F(CameraTest, cameras_read_from_level_data_draw_by_depth_and_a_disabled_one_drops_out) {
  // Takes the fixture's own camera out of the list, so the counts below cover the loaded ones
  // alone.
  camera.gameObject().SetActive(false);
  Scene& loaded = LoadSceneJson(R"({"objects": [
    {"name": "Items", "components": [{"type": "Camera", "depth": 1, "clearFlags": "Depth",
                                      "cullingMask": 256, "fieldOfView": 40}]},
    {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera", "depth": 0, "farClipPlane": 60,
     "nearClipPlane": 0.1, "clearFlags": "SolidColor", "backgroundColor": [0.1, 0.2, 0.3]}]}]})");
  Step();
  std::vector<Camera*> cameras = Camera::AllCameras();
  ASSERT_EQ(cameras.size(), 2u);
  // Items comes first in the level data but has depth 1, so Main with depth 0 precedes it: the
  // list is ordered by depth and not by creation.
  EXPECT_EQ(cameras[0]->Name(), "Main");
  EXPECT_EQ(cameras[1]->Name(), "Items");
  Camera& main = *cameras[0];
  EXPECT_EQ(Camera::Main(), &main);
  EXPECT_FLOAT_EQ(main.FarClipPlane(), 60.0f);
  EXPECT_FLOAT_EQ(main.NearClipPlane(), 0.1f);
  EXPECT_EQ(main.ClearFlags(), CameraClearFlags::SolidColor);
  // Three numbers leave alpha at 1.
  EXPECT_EQ(main.BackgroundColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(cameras[1]->ClearFlags(), CameraClearFlags::Depth);
  EXPECT_EQ(cameras[1]->CullingMask(), 256u);
  EXPECT_FLOAT_EQ(cameras[1]->FieldOfView(), 40.0f);

  cameras[1]->SetEnabled(false);
  EXPECT_EQ(Camera::AllCameras().size(), 1u);
  cameras[1]->SetEnabled(true);
  // Deactivating the object drops its camera just as disabling the component does. Items is back
  // in the list but carries no MainCamera tag, so Main has nothing to answer.
  main.gameObject().SetActive(false);
  EXPECT_EQ(Camera::AllCameras().size(), 1u);
  EXPECT_EQ(Camera::Main(), nullptr);
  (void)loaded;
}

}  // namespace
}  // namespace Engine::Testing
