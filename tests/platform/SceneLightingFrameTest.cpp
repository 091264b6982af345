// Lit frames drawn offscreen and probed at known pixels: point and spot lights by reach and cone,
// the lights a view takes, a lamp's shadow behind an occluder, and a tiled texture from a level
// file. Colours are worked out in linear light and written as sRGB.
#include <cmath>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/level/AssetDatabase.h"
#include "platform/level/LevelContext.h"
#include "platform/render/Camera.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/textures/Texture2D.h"
#include "support/OffscreenRenderTest.h"
#include "support/PngImage.h"
#include "support/TempFolder.h"

namespace Engine::Testing {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

float Encode(float linear) {
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}
Color Grey(float linear) {
  const float c = Encode(linear);
  return {c, c, c, 1};
}

struct SceneLightingFrameTest : OffscreenRenderTest {
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    camera = &Create("Camera").AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBlack);
    RenderSettings::SetAmbientLight(kBlack);  // only the lights under test shine
  }

  MeshRenderer* wall = nullptr;

  MeshRenderer& AddBox(const char* name, glm::vec3 size, glm::vec3 position, Color color = Color::White()) {
    GameObject& box = Create(name);
    box.transform().SetPosition(position);
    box.AddComponent<MeshFilter>().SetMesh(Mesh::Box(size));
    MeshRenderer& renderer = box.AddComponent<MeshRenderer>();
    auto material = Material::Create(name);
    material->SetColor(color);
    renderer.SetSharedMaterial(material);
    return renderer;
  }
  // A white wall across the view whose near face is 5 m before the camera.
  void AddWall() { wall = &AddBox("Wall", {20, 20, 1}, {0, 0, 5.5f}); }

  std::vector<GameObject*> lamps;

  Light& AddLight(const char* name, LightType type, glm::vec3 position, float range) {
    GameObject& object = Create(name);
    object.transform().SetPosition(position);
    lamps.push_back(&object);
    Light& light = object.AddComponent<Light>();
    light.SetType(type);
    light.SetRange(range);
    return light;
  }

  // The pixel column where a point of the wall at x metres shows: the view spans
  // 5 * tan(30 degrees) * 4/3 metres either side at 5 m.
  static int ColumnAt(float x, float depth = 5.0f) {
    return static_cast<int>(160.0f + x / (depth * std::tan(glm::radians(30.0f)) * 4.0f / 3.0f) * 160.0f);
  }

  Camera* camera = nullptr;
};

TEST_F(SceneLightingFrameTest, a_point_light_fades_with_the_square_of_distance_over_its_range) {
  AddWall();
  AddLight("Lamp", LightType::Point, {0, 0, 4}, 3.0f);
  Step();
  const FrameCapture frame = Frame();
  // 1 m from the lamp, straight on: (1 - 1/9)^2 of its light.
  EXPECT_TRUE(Near(frame.At(160, 120), Grey((1.0f - 1.0f / 9.0f) * (1.0f - 1.0f / 9.0f))));
  // 3.2 m to the side the wall lies beyond the lamp's reach.
  EXPECT_TRUE(Near(frame.At(ColumnAt(3.2f), 120), kBlack));
}

TEST_F(SceneLightingFrameTest, a_spot_light_lights_inside_its_cone_only) {
  AddWall();
  AddLight("Spot", LightType::Spot, {0, 0, 0}, 20.0f).SetSpotAngle(30.0f);
  Step();
  const FrameCapture frame = Frame();
  // On the axis 5 m away: (1 - 25/400)^2; 20 degrees off the axis, outside the 15 degree half cone.
  EXPECT_TRUE(Near(frame.At(160, 120), Grey((1.0f - 25.0f / 400.0f) * (1.0f - 25.0f / 400.0f))));
  EXPECT_TRUE(Near(frame.At(ColumnAt(5.0f * std::tan(glm::radians(20.0f))), 120), kBlack));
}

TEST_F(SceneLightingFrameTest, a_view_takes_the_nearest_lights_it_can_see_and_follows_enabling) {
  AddWall();
  for (int i = 0; i < 9; ++i) AddLight("Lamp", LightType::Point, {i * 0.5f - 2.0f, 0, 4.0f + i * 0.1f}, 2.0f);
  Light& behind = AddLight("Behind", LightType::Point, {0, 0, -10}, 2.0f);  // its reach lies out of view
  Step();
  (void)Frame();
  EXPECT_EQ(renderer->Scene().LightsLastFrame(), SceneRenderer::MaxLights);
  EXPECT_EQ(renderer->Scene().DrawnLastFrame(), 1);

  // A light out of the nearest eight, and one out of view, come in as nearer ones leave.
  for (int i = 0; i < 3; ++i) lamps[static_cast<size_t>(i)]->SetActive(false);
  behind.transform().SetPosition({0, 0, 1});
  (void)Frame();
  EXPECT_EQ(renderer->Scene().LightsLastFrame(), 7);
  wall->SetEnabled(false);
  (void)Frame();
  EXPECT_EQ(renderer->Scene().DrawnLastFrame(), 0);
}

TEST_F(SceneLightingFrameTest, a_lamp_over_an_occluder_leaves_the_floor_behind_it_dark) {
  // Looking straight down on a floor from 10 m; the lamp 4 m over the floor shines down on it, and
  // a box beside the lamp stands between it and the floor 3 m to its right.
  camera->transform().SetPosition({0, 10, 6});
  camera->transform().SetEulerAngles({90, 0, 0});
  AddBox("Floor", {12, 1, 12}, {0, -0.5f, 6});
  AddBox("Occluder", {1, 1, 1}, {1, 2, 6});
  GameObject& lamp = Create("Lamp");
  lamp.transform().SetPosition({0, 4, 6});
  lamp.transform().SetEulerAngles({90, 0, 0});
  Light& light = lamp.AddComponent<Light>();
  light.SetType(LightType::Spot);
  light.SetSpotAngle(120.0f);
  light.SetRange(12.0f);
  light.SetShadows(LightShadows::Hard);
  Step();
  const FrameCapture frame = Frame();
  EXPECT_TRUE(renderer->Scene().ShadowLastFrame());
  // 3 m left of the lamp: 5 m away, at 37 degrees, lit by (1 - 25/144)^2 * cos.
  const float reach = (1.0f - 25.0f / 144.0f) * (1.0f - 25.0f / 144.0f);
  const Color lit = Grey(reach * 0.8f);
  EXPECT_TRUE(Near(frame.At(ColumnAt(-3.0f, 10.0f), 120), lit));
  EXPECT_TRUE(Near(frame.At(ColumnAt(3.0f, 10.0f), 120), kBlack));
  // Without the shadow the two sides match.
  light.SetShadows(LightShadows::None);
  EXPECT_TRUE(Near(Frame().At(ColumnAt(3.0f, 10.0f), 120), lit));

  // The same frame twice is the same to the byte.
  light.SetShadows(LightShadows::Hard);
  EXPECT_EQ(Frame().rgba, Frame().rgba);
}

TEST_F(SceneLightingFrameTest, a_texture_from_a_level_file_repeats_per_metre_by_the_materials_tiling) {
  TempFolder level;
  // Left half red, right half green.
  std::vector<Rgba> pixels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pixels.push_back(x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255});
  {
    std::ofstream(level / "halves.png", std::ios::binary) << EncodePng(8, 8, pixels);
    std::ofstream(level / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
    std::ofstream(level / "Halves.json") << R"({"type": "Texture2D", "file": "halves.png"})";
    std::ofstream(level / "Broken.json") << R"({"type": "Texture2D", "file": "broken.png"})";
  }
  auto context = LevelContext::Create(level.Path());
  auto texture = context->Assets().Load<Texture2D>("Halves.json");
  auto broken = context->Assets().Load<Texture2D>("Broken.json");
  ASSERT_TRUE(texture && broken);
  EXPECT_EQ(texture->Width(), 8);
  EXPECT_TRUE(log.Contains("Texture 'Broken': broken.png cannot be used")) << log.Text();

  Light& sun = Create("Sun").AddComponent<Light>();  // along +z: the near face is fully lit
  (void)sun;
  MeshRenderer& box = AddBox("Box", {1, 1, 1}, {0, 0, 5});
  box.SharedMaterial()->SetMainTexture(texture);
  box.SharedMaterial()->SetMainTextureScale({2, 1});
  Step();
  const FrameCapture frame = Frame();
  // The near face spans x in [-0.5, 0.5] at 4.5 m; twice per metre, each quarter is half a repeat.
  const Color expected[] = {kRed, kGreen, kRed, kGreen};
  for (int q = 0; q < 4; ++q)
    EXPECT_TRUE(Near(frame.At(ColumnAt(-0.375f + 0.25f * q, 4.5f), 120), expected[q])) << "quarter " << q;

  // The broken picture leaves its texture white.
  box.SharedMaterial()->SetMainTexture(broken);
  EXPECT_TRUE(Near(Frame().At(160, 120), Color::White()));
}

}  // namespace
}  // namespace Engine::Testing
