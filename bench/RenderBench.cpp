#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/FrameRenderer.h"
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

// The demo's game scene (its floors, passage, drawer, shelf and light; the game's own components
// are not loaded here) through a camera at eye height, drawn and finished
// per frame: the draw path's cost above the bare frame.
void BM_FrameDemoGameScene(benchmark::State& state) {
  Debug::Sink previous = Debug::SetSink([](LogLevel, std::string_view) {});  // unknown game types
  std::unique_ptr<Window> window = OpenOffscreen(state);
  if (!window) return;
  std::string error;
  std::unique_ptr<FrameRenderer> renderer = FrameRenderer::Create(error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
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
    runtime.Step();
    for (auto _ : state) {
      window->BindFramebuffer();
      renderer->Draw(kWidth, kHeight);
      window->Swap();
      glFinish();
    }
    state.counters["renderers"] = renderer->Scene().DrawnLastFrame();
    runtime.Shutdown();
  }
  Debug::SetSink(std::move(previous));
}
BENCHMARK(BM_FrameDemoGameScene)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
