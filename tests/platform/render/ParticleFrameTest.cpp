// Particles drawn offscreen and probed at known pixels: each live particle a round spot of its
// colour and size facing the camera, following the particle model as it moves, blended over what
// is behind it, hidden by opaque meshes in front, and left out by layer and when disabled.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/effects/ParticleSystem.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "support/OffscreenRenderTest.h"

namespace Engine::Testing {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

struct ParticleFrameTest : OffscreenRenderTest {
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    camera = &Create("Camera").AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBlack);
    RenderSettings::SetAmbientLight(kBlack);
  }

  // A system at `position` that bears nothing by itself: particles come from Emit, and the tests
  // draw them before a step moves them.
  ParticleSystem& AddSystem(const char* name, glm::vec3 position, Color color, float size) {
    GameObject& object = Create(name);
    object.transform().SetPosition(position);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.SetEmissionRate(0.0f);
    system.SetStartColor(color);
    system.SetStartSize(size);
    return system;
  }

  // The pixel column where a point x metres to the side at `depth` shows (60 degrees of view
  // vertically, 4:3).
  static int ColumnAt(float x, float depth) {
    return static_cast<int>(160.0f + x / (depth * std::tan(glm::radians(30.0f)) * 4.0f / 3.0f) * 160.0f);
  }

  Camera* camera = nullptr;
};

TEST_F(ParticleFrameTest, a_particle_from_level_data_is_drawn_in_its_colour_and_size_where_it_moves) {
  // Sparks 5 m ahead flying right at 1 m/s, 1 m wide, red.
  Scene& level = LoadSceneJson(R"({"objects": [{"name": "Sparks", "position": [0, 0, 5], "rotation": [0, 90, 0], "components": [
    {"type": "ParticleSystem", "rateOverTime": 0, "startSpeed": 1, "startLifetime": 5,
     "startColor": [1, 0, 0, 1], "startSize": 1}]}]})");
  auto& sparks = *level.GetRootGameObjects()[0]->GetComponent<ParticleSystem>();
  Step();
  sparks.Emit(1);
  FrameCapture frame = Frame();
  EXPECT_EQ(renderer->Scene().ParticlesLastFrame(), 1);
  EXPECT_TRUE(Near(frame.At(160, 120), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(frame.At(ColumnAt(0.3f, 5.0f), 120), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(frame.At(ColumnAt(0.7f, 5.0f), 120), kBlack));

  // Two seconds later it is 2 m to the right, and gone from where it was.
  StepSeconds(2.0);
  ASSERT_EQ(sparks.ParticleCount(), 1);
  const float x = sparks.Particles()[0].position.x;
  ASSERT_NEAR(x, 2.0f, 0.05f);
  frame = Frame();
  EXPECT_TRUE(Near(frame.At(ColumnAt(x, 5.0f), 120), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(frame.At(160, 120), kBlack));

  // Its end of life ends its drawing.
  StepSeconds(3.5);
  EXPECT_EQ(sparks.ParticleCount(), 0);
  EXPECT_TRUE(Near(Frame().At(ColumnAt(x, 5.0f), 120), kBlack));
  EXPECT_EQ(renderer->Scene().ParticlesLastFrame(), 0);
}

TEST_F(ParticleFrameTest, particles_blend_over_meshes_hide_behind_them_and_follow_layers_and_enabling) {
  // A white wall whose near face is 5 m ahead, lit by a white ambient light.
  RenderSettings::SetAmbientLight(kWhite);
  GameObject& wall = Create("Wall");
  wall.transform().SetPosition({0, 0, 5.5f});
  wall.AddComponent<MeshFilter>().SetMesh(Mesh::Box({20, 20, 1}));
  wall.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create("Wall"));

  ParticleSystem& glass = AddSystem("Glass", {0, 0, 4}, Color(0, 0, 1, 0.5f), 1.0f);
  ParticleSystem& hidden = AddSystem("Hidden", {-1.5f, 0, 7}, Color(1, 0, 0, 1), 1.0f);
  ParticleSystem& unseen = AddSystem("Unseen", {1.5f, 0, 4}, Color(1, 0, 0, 1), 1.0f);
  unseen.gameObject().SetLayer(5);
  camera->SetCullingMask(~(1u << 5));
  Step();
  for (ParticleSystem* system : {&glass, &hidden, &unseen}) system->Emit(1);

  const FrameCapture frame = Frame();
  EXPECT_TRUE(Near(frame.At(160, 120), Color(0.5f, 0.5f, 1, 1), 4.0f / 255.0f));
  EXPECT_TRUE(Near(frame.At(ColumnAt(-1.5f, 7.0f), 120), kWhite));
  EXPECT_TRUE(Near(frame.At(ColumnAt(1.5f, 4.0f), 120), kWhite));
  EXPECT_EQ(renderer->Scene().ParticlesLastFrame(), 2);

  // A disabled system is not drawn, and drawn again once enabled.
  glass.SetEnabled(false);
  EXPECT_TRUE(Near(Frame().At(160, 120), kWhite));
  glass.SetEnabled(true);
  EXPECT_TRUE(Near(Frame().At(160, 120), Color(0.5f, 0.5f, 1, 1), 4.0f / 255.0f));
}

}  // namespace
}  // namespace Engine::Testing
