#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/FrameRenderer.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/window/Window.h"

namespace {

using namespace Engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::unique_ptr<Window> OpenOffscreen(benchmark::State& state) {
  WindowOptions options;
  options.offscreen = true;
  options.width = kWidth;
  options.height = kHeight;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(options, error);
  if (!window) state.SkipWithError(error.c_str());
  return window;
}

// An offscreen window with the frame renderer over it; both null (and the benchmark skipped)
// where no GL context can be made.
struct Offscreen {
  std::unique_ptr<Window> window;
  std::unique_ptr<FrameRenderer> renderer;

  explicit Offscreen(benchmark::State& state) : window(OpenOffscreen(state)) {
    if (!window) return;
    std::string error;
    renderer = FrameRenderer::Create(error);
    if (!renderer) state.SkipWithError(error.c_str());
  }

  // Draws and finishes a frame per iteration; counts the renderers of the last one.
  void DrawFrames(benchmark::State& state) {
    for (auto _ : state) {
      window->BindFramebuffer();
      renderer->Draw(kWidth, kHeight);
      window->Swap();
      glFinish();
    }
    state.counters["renderers"] = renderer->Scene().DrawnLastFrame();
  }
};

// What any frame costs on this GL: clearing a 1280x720 offscreen target and finishing it.
void BM_FrameClearAndSwap(benchmark::State& state) {
  std::unique_ptr<Window> window = OpenOffscreen(state);
  if (!window) return;
  RenderView view;
  view.clear = ViewClear::SolidColor;
  for (auto _ : state) {
    window->BindFramebuffer();
    SceneRenderer::Clear(view, kWidth, kHeight);
    window->Swap();
    glFinish();
  }
}
BENCHMARK(BM_FrameClearAndSwap)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The demo's game scene (its rooms, furniture and lights) through a camera at eye height, drawn
// and finished per frame: the draw path's cost above the bare frame.
void BM_FrameDemoGameScene(benchmark::State& state) {
  Debug::Sink previous = Debug::SetSink([](LogLevel, std::string_view) {});  // unknown game types
  Offscreen offscreen(state);
  if (!offscreen.renderer) return;
  {
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Game");
    {
      Runtime::ConstructionScope construction(runtime);
      LevelLoader level(std::string(BRASK_SOURCE_DIR) + "/levels/demo");
      level.BuildScene(scene, "scenes/Game.json");
      GameObject& eye = GameObject::CreateInScene(scene, "Camera");
      eye.transform().SetPosition({0.0f, 1.6f, -4.0f});
      eye.transform().SetEulerAngles({15.0f, 0.0f, 0.0f});
      eye.AddComponent<Camera>();
    }
    // No frame is stepped: the game's components of the scene are loaded but never injected, so
    // none of them may start; the renderers are registered once their objects are enabled.
    offscreen.DrawFrames(state);
    runtime.Shutdown();
  }
  Debug::SetSink(std::move(previous));
}
BENCHMARK(BM_FrameDemoGameScene)->Unit(benchmark::kMicrosecond)->UseRealTime();

// N boxes on a grid over a floor, lit by four point lights and a spot light that casts the
// shadow, at 1280x720: the draw path's cost as the objects grow (one material for all).
void BM_FrameBoxesLitAndShadowed(benchmark::State& state) {
  Offscreen offscreen(state);
  if (!offscreen.renderer) return;
  const auto n = static_cast<int>(state.range(0));
  {
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Boxes");
    {
      Runtime::ConstructionScope construction(runtime);
      auto material = Material::Create("Boxes");
      const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
      const float spacing = 40.0f / static_cast<float>(side);
      auto addBox = [&](glm::vec3 size, glm::vec3 position) {
        GameObject& box = GameObject::CreateInScene(scene, "Box");
        box.transform().SetPosition(position);
        box.AddComponent<MeshFilter>().SetMesh(Mesh::Box(size));
        box.AddComponent<MeshRenderer>().SetSharedMaterial(material);
      };
      addBox({44.0f, 0.2f, 44.0f}, {0.0f, -0.1f, 20.0f});
      for (int i = 0; i < n; ++i) {
        const float x = (static_cast<float>(i % side) + 0.5f) * spacing - 20.0f;
        const float z = (static_cast<float>(i / side) + 0.5f) * spacing;
        addBox(glm::vec3(spacing * 0.5f), {x, spacing * 0.25f, z});
      }
      auto addLight = [&](LightType type, glm::vec3 position, float range) -> Light& {
        GameObject& lamp = GameObject::CreateInScene(scene, "Lamp");
        lamp.transform().SetPosition(position);
        Light& light = lamp.AddComponent<Light>();
        light.SetType(type);
        light.SetRange(range);
        return light;
      };
      for (float x : {-15.0f, -5.0f, 5.0f, 15.0f}) addLight(LightType::Point, {x, 3.0f, 15.0f}, 12.0f);
      Light& spot = addLight(LightType::Spot, {0.0f, 12.0f, 5.0f}, 40.0f);
      spot.transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
      spot.SetSpotAngle(90.0f);
      spot.SetShadows(LightShadows::Hard);
      GameObject& eye = GameObject::CreateInScene(scene, "Camera");
      eye.transform().SetPosition({0.0f, 6.0f, -6.0f});
      eye.transform().SetEulerAngles({25.0f, 0.0f, 0.0f});
      eye.AddComponent<Camera>();
    }
    offscreen.DrawFrames(state);
    runtime.Shutdown();
  }
}
BENCHMARK(BM_FrameBoxesLitAndShadowed)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
