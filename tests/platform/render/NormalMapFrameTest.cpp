// Normal maps drawn offscreen and probed: three blocks side by side under one slanting light, the
// first bumped toward the light, the middle one smooth, the last bumped away from it; the bump
// follows the texture's coordinates, so coordinates that run the other way turn it round.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/textures/Texture2D.h"
#include "support/OffscreenRenderTest.h"

namespace Engine::Testing {
namespace {

float Encode(float linear) {
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}
Color Grey(float linear) {
  const float c = Encode(linear);
  return {c, c, c, 1};
}

// A normal map of one normal, tilted 30 degrees from the surface toward +u (or -u).
std::shared_ptr<Texture2D> TiltedMap(float towardU) {
  auto map = Texture2D::Create(4, 4);
  const auto byte = [](float n) { return static_cast<uint8_t>(std::lround((n + 1.0f) * 0.5f * 255.0f)); };
  map->SetPixels32(std::vector<Color32>(16, Color32{byte(0.5f * towardU), byte(0.0f), byte(std::sqrt(0.75f)), 255}));
  map->Apply();
  return map;
}

struct NormalMapFrameTest : OffscreenRenderTest {
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    Camera& camera = Create("Camera").AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::Black());
    RenderSettings::SetAmbientLight(Color::Black());
    // Shining along (-1/2, 0, sqrt(3)/2): onto the blocks' faces from 30 degrees to their right,
    // where a smooth face takes cos 30 degrees of it.
    Create("Sun").AddComponent<Light>().transform().SetEulerAngles({0, -30, 0});
    const float x[] = {-1.5f, 0.0f, 1.5f};
    for (int i = 0; i < 3; ++i) {
      GameObject& block = Create("Block");
      blocks[i] = &block;
      block.transform().SetPosition({x[i], 0, 5.1f});
      block.AddComponent<MeshFilter>().SetMesh(Mesh::Box({1, 1, 0.2f}));
      materials[i] = Material::Create("Block");
      block.AddComponent<MeshRenderer>().SetSharedMaterial(materials[i]);
    }
    materials[0]->SetNormalMap(TiltedMap(1.0f));
    materials[2]->SetNormalMap(TiltedMap(-1.0f));
  }

  // The column where a point x metres across shows on the blocks' faces, 5 m away.
  static int ColumnAt(float x) {
    return static_cast<int>(160.0f + x / (5.0f * std::tan(glm::radians(30.0f)) * 4.0f / 3.0f) * 160.0f);
  }

  GameObject* blocks[3] = {};
  std::shared_ptr<Material> materials[3];
};

TEST_F(NormalMapFrameTest, a_normal_map_bends_the_light_a_surface_takes) {
  Step();
  const FrameCapture frame = Frame();
  // Bent 30 degrees toward the light it faces it fully; bent away, it meets it at 60 degrees.
  EXPECT_TRUE(Near(frame.At(ColumnAt(-1.5f), 120), Color::White()));
  EXPECT_TRUE(Near(frame.At(ColumnAt(0.0f), 120), Grey(std::cos(glm::radians(30.0f)))));
  EXPECT_TRUE(Near(frame.At(ColumnAt(1.5f), 120), Grey(0.5f)));
  // Drawn twice, the same to the byte.
  EXPECT_EQ(Frame().rgba, frame.rgba);
}

TEST_F(NormalMapFrameTest, the_bump_follows_the_texture_coordinates) {
  // The first block's face, its u running right to left: the same map now bends it away.
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-0.5f, -0.5f, -0.1f}, {-0.5f, 0.5f, -0.1f}, {0.5f, 0.5f, -0.1f}, {0.5f, -0.5f, -0.1f}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->uv = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
  blocks[0]->GetComponent<MeshFilter>()->SetMesh(mesh);
  Step();
  EXPECT_TRUE(Near(Frame().At(ColumnAt(-1.5f), 120), Grey(0.5f)));
}

}  // namespace
}  // namespace Engine::Testing
