/*
 * Clears the target to black, draws the scene once for each camera in the order Camera::AllCameras
 * gives, and puts the user interface on top.
 */
#include "platform/render/gl/FrameRenderer.h"

#include <GL/gl.h>

#include "platform/render/Camera.h"

namespace Engine {

std::unique_ptr<FrameRenderer> FrameRenderer::Create(std::string& error) {
  std::unique_ptr<FrameRenderer> self(new FrameRenderer());
  self->scene = SceneRenderer::Create(error);
  if (!self->scene) return nullptr;
  self->ui = UiRenderer::Create(error);
  if (!self->ui) return nullptr;
  return self;
}

void FrameRenderer::Draw(int width, int height) {
  cameras = 0;
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* camera : Camera::AllCameras()) {
    const RenderView view = RenderView::Of(*camera);
    scene->Draw(view, width, height);
    // The aspect ratio divides by the height, so an empty target skips the world-space canvases;
    // the camera is still counted.
    if (width > 0 && height > 0)
      ui->DrawWorld(SceneRenderer::ViewProjection(view, static_cast<float>(width) / static_cast<float>(height)),
                    view.position, view.cullingMask, width, height);
    ++cameras;
  }
  ui->Draw(width, height);
}

}  // namespace Engine
