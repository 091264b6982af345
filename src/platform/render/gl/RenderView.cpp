/*
 * Copies a camera's pose, projection, clear mode, culling mask and depth into a plain RenderView,
 * so later changes to the camera do not reach a view already taken.
 */
#include "platform/render/gl/RenderView.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Engine {

RenderView RenderView::Of(const Camera& camera) {
  RenderView view;
  view.position = camera.transform().Position();
  view.rotation = camera.transform().Rotation();
  view.fieldOfView = camera.FieldOfView();
  view.nearClip = camera.NearClipPlane();
  view.farClip = camera.FarClipPlane();
  // The two enums are matched by name, so neither relies on the other's numeric order.
  switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox: view.clear = ViewClear::Skybox; break;
    case CameraClearFlags::SolidColor: view.clear = ViewClear::SolidColor; break;
    case CameraClearFlags::Depth: view.clear = ViewClear::Depth; break;
    case CameraClearFlags::Nothing: view.clear = ViewClear::Nothing; break;
  }
  view.background = camera.BackgroundColor();
  view.cullingMask = camera.CullingMask();
  view.depth = camera.Depth();
  return view;
}

}  // namespace Engine
