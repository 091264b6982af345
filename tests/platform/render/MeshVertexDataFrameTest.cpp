// A mesh's own normals and texture coordinates, drawn offscreen and probed: a wall whose normals
// turn from the light across it is shaded smooth, and its coordinates lay a texture as given;
// without them the same wall is shaded flat and textured per metre.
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

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

float Encode(float linear) {
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}
Color Grey(float linear) {
  const float c = Encode(linear);
  return {c, c, c, 1};
}

struct MeshVertexDataFrameTest : OffscreenRenderTest {
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    Camera& camera = Create("Camera").AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::Black());
    RenderSettings::SetAmbientLight(Color::Black());
    Create("Sun").AddComponent<Light>();  // shines along +z, onto the wall's face
    GameObject& object = Create("Wall");
    // 4 m square, 5 m before the camera, facing it: left corners first.
    wall = std::make_shared<Mesh>();
    wall->vertices = {{-2, -2, 5}, {-2, 2, 5}, {2, 2, 5}, {2, -2, 5}};
    wall->indices = {0, 1, 2, 0, 2, 3};
    object.AddComponent<MeshFilter>().SetMesh(wall);
    material = Material::Create("Wall");
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
  }

  // The column where the wall shows x metres from its centre: the view spans
  // 5 * tan(30 degrees) * 4/3 metres either side at 5 m.
  static int ColumnAt(float x) {
    return static_cast<int>(160.0f + x / (5.0f * std::tan(glm::radians(30.0f)) * 4.0f / 3.0f) * 160.0f);
  }

  std::shared_ptr<Mesh> wall;
  std::shared_ptr<Material> material;
};

TEST_F(MeshVertexDataFrameTest, normals_of_the_mesh_shade_it_smooth_and_flat_without_them) {
  // The left edge faces the light, the right edge is turned 90 degrees from it.
  wall->normals = {{0, 0, -1}, {0, 0, -1}, {1, 0, 0}, {1, 0, 0}};
  Step();
  FrameCapture frame = Frame();
  // Halfway across the normal is halfway between: cos 45 degrees. At 7/8 of the way it is
  // (7, 0, -1) / sqrt(50), which meets the light at 1 / sqrt(50).
  EXPECT_TRUE(Near(frame.At(ColumnAt(0.0f), 120), Grey(std::sqrt(0.5f))));
  EXPECT_TRUE(Near(frame.At(ColumnAt(1.5f), 120), Grey(1.0f / std::sqrt(50.0f))));

  wall->normals.clear();
  frame = Frame();
  EXPECT_TRUE(Near(frame.At(ColumnAt(0.0f), 120), Color::White()));
  EXPECT_TRUE(Near(frame.At(ColumnAt(1.5f), 120), Color::White()));
}

TEST_F(MeshVertexDataFrameTest, texture_coordinates_of_the_mesh_lay_the_texture_as_given) {
  // Left half red, right half green.
  auto texture = Texture2D::Create(8, 8);
  std::vector<Color> pixels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pixels.push_back(x < 4 ? kRed : kGreen);
  texture->SetPixels(pixels);
  texture->Apply();
  material->SetMainTexture(texture);
  // Once across the wall: its left half red, its right half green.
  wall->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  Step();
  FrameCapture frame = Frame();
  EXPECT_TRUE(Near(frame.At(ColumnAt(-1.25f), 120), kRed));
  EXPECT_TRUE(Near(frame.At(ColumnAt(1.25f), 120), kGreen));
  // The material's tiling repeats the coordinates given: twice across, so each quarter of the
  // wall is a half of the texture.
  material->SetMainTextureScale({2, 1});
  frame = Frame();
  EXPECT_TRUE(Near(frame.At(ColumnAt(-0.75f), 120), kGreen));
  EXPECT_TRUE(Near(frame.At(ColumnAt(0.75f), 120), kRed));

  // Without them the texture repeats per metre of the mesh: -1.25 m is 3/4 into a repeat.
  wall->uv.clear();
  material->SetMainTextureScale({1, 1});
  frame = Frame();
  EXPECT_TRUE(Near(frame.At(ColumnAt(-1.25f), 120), kGreen));
  EXPECT_TRUE(Near(frame.At(ColumnAt(1.25f), 120), kRed));
}

}  // namespace
}  // namespace Engine::Testing
