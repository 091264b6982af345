// World-space canvases drawn offscreen into the scene and probed at known pixels: at their rect
// transform's place and size, hidden by meshes in front, left out by layer, and never drawn as
// screen overlays.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "support/OffscreenRenderTest.h"

namespace Engine::Testing {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

struct WorldCanvasFrameTest : OffscreenRenderTest {
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    camera = &Create("Camera").AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBlack);
    RenderSettings::SetAmbientLight(kWhite);  // meshes show their own colour
  }

  // A canvas of 100 x 100 units at `position`, each unit a centimetre: a square metre facing the
  // camera, filled by a red image.
  Canvas& AddWorldCanvas(const char* name, glm::vec3 position) {
    Canvas& canvas = AddCanvas(name);
    canvas.SetRenderMode(RenderMode::WorldSpace);
    canvas.rectTransform()->SetSizeDelta({100, 100});
    canvas.transform().SetPosition(position);
    canvas.transform().SetLocalScale(glm::vec3(0.01f));
    AddImage(std::string(name) + "Fill", canvas.gameObject(), {glm::vec2(0), glm::vec2(1), glm::vec2(0.5f), glm::vec2(0)})
        .SetColor(kRed);
    return canvas;
  }

  // The pixel column where a point x metres to the side at `depth` shows (60 degrees of view
  // vertically, 4:3).
  static int ColumnAt(float x, float depth) {
    return static_cast<int>(160.0f + x / (depth * std::tan(glm::radians(30.0f)) * 4.0f / 3.0f) * 160.0f);
  }
  static int RowAt(float y, float depth) {
    return static_cast<int>(120.0f + y / (depth * std::tan(glm::radians(30.0f))) * 120.0f);
  }

  Camera* camera = nullptr;
};

TEST_F(WorldCanvasFrameTest, a_world_canvas_shows_at_its_place_and_size_in_the_scene_and_not_as_an_overlay) {
  AddWorldCanvas("Icon", {0, 1, 5});
  Step();
  const FrameCapture frame = Frame();
  EXPECT_EQ(renderer->Ui().WorldQuadsLastFrame(), 1);
  EXPECT_EQ(renderer->Ui().QuadsLastFrame(), 0);  // nothing of it on the screen overlay
  // The square spans [-0.5, 0.5] x [0.5, 1.5] at 5 m.
  EXPECT_TRUE(Near(frame.At(ColumnAt(0.0f, 5.0f), RowAt(1.0f, 5.0f)), kRed));
  EXPECT_TRUE(Near(frame.At(ColumnAt(0.4f, 5.0f), RowAt(1.4f, 5.0f)), kRed));
  EXPECT_TRUE(Near(frame.At(ColumnAt(0.6f, 5.0f), RowAt(1.0f, 5.0f)), kBlack));
  EXPECT_TRUE(Near(frame.At(ColumnAt(0.0f, 5.0f), RowAt(0.4f, 5.0f)), kBlack));

  // Seen from behind it still shows, mirrored about its own axis.
  camera->transform().SetPosition({0, 1, 10});
  camera->transform().SetEulerAngles({0, 180, 0});
  EXPECT_TRUE(Near(Frame().At(160, 120), kRed));
}

TEST_F(WorldCanvasFrameTest, a_world_canvas_hides_behind_meshes_and_follows_the_cameras_layers) {
  AddWorldCanvas("Near", {-1, 0, 5});
  Canvas& far = AddWorldCanvas("Far", {1, 0, 8});
  // A white box stands before the far canvas.
  GameObject& box = Create("Box");
  box.transform().SetPosition({1, 0, 6});
  box.AddComponent<MeshFilter>().SetMesh(Mesh::Box({1.5f, 1.5f, 0.2f}));
  box.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create("Box"));
  Step();
  FrameCapture frame = Frame();
  EXPECT_TRUE(Near(frame.At(ColumnAt(-1.0f, 5.0f), 120), kRed));
  EXPECT_TRUE(Near(frame.At(ColumnAt(1.0f, 8.0f), 120), kWhite));

  // Out of the box's way the far one shows; on a layer the camera leaves out, it does not.
  box.SetActive(false);
  EXPECT_TRUE(Near(Frame().At(ColumnAt(1.0f, 8.0f), 120), kRed));
  far.gameObject().SetLayer(5);
  camera->SetCullingMask(~(1u << 5));
  frame = Frame();
  EXPECT_TRUE(Near(frame.At(ColumnAt(1.0f, 8.0f), 120), kBlack));
  EXPECT_TRUE(Near(frame.At(ColumnAt(-1.0f, 5.0f), 120), kRed));
  EXPECT_EQ(renderer->Ui().WorldQuadsLastFrame(), 1);
}

}  // namespace
}  // namespace Engine::Testing
