#pragma once
// A perspective camera looking along its object's forward axis. The headless model holds what a
// renderer reads (field of view, clip planes, clear mode and colour, culling mask, depth, enabled)
// and projects between the world and the screen, whose size is the Display's. Cameras draw in
// order of depth, so a second enabled camera of higher depth draws over the first.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/math/Ray.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Skybox and SolidColor clear colour and depth first; Depth keeps the colour of the cameras drawn
// before it; Nothing clears neither.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
 public:
  // Vertical field of view in degrees; values are kept within [1, 179].
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return nearClipPlane; }
  void SetNearClipPlane(float value) { nearClipPlane = value; }
  float FarClipPlane() const { return farClipPlane; }
  void SetFarClipPlane(float value) { farClipPlane = value; }
  CameraClearFlags ClearFlags() const { return clearFlags; }
  void SetClearFlags(CameraClearFlags value) { clearFlags = value; }
  Color BackgroundColor() const { return backgroundColor; }
  void SetBackgroundColor(Color value) { backgroundColor = value; }
  uint32_t CullingMask() const { return cullingMask; }
  void SetCullingMask(uint32_t value) { cullingMask = value; }
  float Depth() const { return depth; }
  void SetDepth(float value) { depth = value; }

  // Display width over height.
  static float Aspect();
  // Pixels from the bottom left of the screen; z is the distance in front of the camera along its
  // forward axis (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // Screen pixels to [0, 1] on both axes; z is kept.
  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  // From the near plane through the screen point (z is ignored).
  Ray ScreenPointToRay(glm::vec3 screen) const;
  glm::mat4 ProjectionMatrix() const;

  // Active and enabled cameras in drawing order (depth, then enabling order).
  static std::vector<Camera*> AllCameras();
  // The first active and enabled camera tagged "MainCamera", or null.
  static Camera* Main();

  static void Reflect(TypeBuilder<Camera>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  uint32_t cullingMask = 0xFFFFFFFFu;
  float depth = -1.0f;
};

}  // namespace Engine
