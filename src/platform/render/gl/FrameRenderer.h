#pragma once
// One frame of the current runtime: the 3D scene through every active camera in drawing order
// (a second camera of higher depth, such as one for carried items, draws over the first), then
// the user interface over it. Each camera's scene takes the world-space canvases it sees. With no camera the frame is black, so a missing camera is seen.
#include <memory>
#include <string>

#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/UiRenderer.h"

namespace Engine {

class FrameRenderer {
 public:
  // Needs a current OpenGL 3.3 core context; null, with `error` filled, when a part cannot be made.
  static std::unique_ptr<FrameRenderer> Create(std::string& error);

  // Draws into the bound framebuffer's viewport of width x height.
  void Draw(int width, int height);
  SceneRenderer& Scene() { return *scene; }
  UiRenderer& Ui() { return *ui; }
  int CamerasLastFrame() const { return cameras; }

 private:
  FrameRenderer() = default;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiRenderer> ui;
  int cameras = 0;
};

}  // namespace Engine
