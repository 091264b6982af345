#pragma once
// The UI scene fixture with an offscreen window of 320x240 and the frame renderer: tests build a
// scene, step it, draw a frame and probe its pixels (origin at the bottom left). Needs the
// offscreen video driver and Mesa's EGL (scripts/setup installs them); without them the test fails
// with the reason.
#include <memory>
#include <string>

#include "platform/render/gl/FrameCapture.h"
#include "platform/render/gl/FrameRenderer.h"
#include "platform/window/Window.h"
#include "support/UiSceneTest.h"

namespace Engine::Testing {

class OffscreenRenderTest : public UiSceneTest {
 public:
  static constexpr int Width = 320;
  static constexpr int Height = 240;

  void SetUp() override {
    WindowOptions options;
    options.offscreen = true;
    options.width = Width;
    options.height = Height;
    std::string error;
    window = Window::Open(options, error);
    ASSERT_TRUE(window) << error;
    renderer = FrameRenderer::Create(error);
    ASSERT_TRUE(renderer) << error;
  }
  void TearDown() override {
    UiSceneTest::TearDown();
    renderer.reset();
    window.reset();
  }

  FrameCapture Frame() {
    window->BindFramebuffer();
    renderer->Draw(window->Width(), window->Height());
    return FrameCapture::Read(window->Width(), window->Height());
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<FrameRenderer> renderer;
};

// Colours compared channel by channel within a tolerance (8-bit rounding and filtering).
inline ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 3.0f / 255.0f) {
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace Engine::Testing
