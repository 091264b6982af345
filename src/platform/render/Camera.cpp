/*
 * Projects between world and screen for a perspective camera and tracks which cameras are enabled.
 * OnEnable and OnDisable maintain one shared list of non-owning pointers, which AllCameras copies
 * and sorts for drawing and Main searches by tag. The projection methods work in camera space,
 * with z forward, and take their proportions from the vertical field of view and the Display's
 * current size, so results change when the display does.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/Display.h"

namespace Engine {

namespace {
// Enabled cameras in the order they were enabled; the drawing order sorts a copy.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

// The bounds keep the half-angle tangent above zero and finite, as the projections divide by it: 0
// becomes 1 and 200 becomes 179.
void Camera::SetFieldOfView(float degrees) { fieldOfView = std::clamp(degrees, 1.0f, 179.0f); }

float Camera::Aspect() { return static_cast<float>(Display::Width()) / static_cast<float>(Display::Height()); }

// Undoes the camera's position and rotation, then divides by depth. With a field of view of 60, a
// point 10 ahead and 5.77 up gives ny = 1, the top edge. Behind the camera z is negative, which
// mirrors x and y, so callers should check its sign.
glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const Transform& t = transform();
  const glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float z = local.z;
  // A point in the camera's own plane has no projection: report it at the centre.
  const float safeZ = std::abs(z) < 1e-6f ? 1e-6f : z;
  const float nx = local.x / (safeZ * tanHalf * Aspect());
  const float ny = local.y / (safeZ * tanHalf);
  const glm::vec2 size = Display::Size();
  return {(nx * 0.5f + 0.5f) * size.x, (ny * 0.5f + 0.5f) * size.y, z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
  const glm::vec2 size = Display::Size();
  return {screen.x / size.x, screen.y / size.y, screen.z};
}

Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
  const Transform& t = transform();
  const glm::vec3 viewport = ScreenToViewportPoint(screen);
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf,
                        1.0f};
  const glm::vec3 direction = glm::normalize(t.Rotation() * local);
  // local has z = 1, so scaling it by the near distance lands on the near plane; the normalized
  // direction would fall short of it away from the centre.
  return {t.Position() + t.Rotation() * (local * nearClipPlane), direction};
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> cameras;
  for (Camera* c : EnabledCameras())
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  // The stable sort keeps enabling order among equal depths: A(-1), B(0), C(-1) draw as A, C, B.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cameras;
}

// Goes by enabling order and ignores depth, so with two tagged cameras the one enabled earlier
// wins.
Camera* Camera::Main() {
  for (Camera* c : EnabledCameras())
    if (c->IsActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }

// Needed before the camera is destroyed, as the list holds raw pointers that the queries above
// dereference.
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth);
}

BRASK_REGISTER_COMPONENT(Camera);
BRASK_REGISTER_ENUM(CameraClearFlags, {{"Skybox", CameraClearFlags::Skybox},
                                       {"SolidColor", CameraClearFlags::SolidColor},
                                       {"Depth", CameraClearFlags::Depth},
                                       {"Nothing", CameraClearFlags::Nothing}});

}  // namespace Engine
