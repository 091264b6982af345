#pragma once
// What one camera asks of a frame: where it looks from, its projection, what it clears the
// target to first and which layers it draws. Cameras of the scene are turned into views (Of);
// tools can make one directly.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/math/Color.h"

namespace Engine {

class Camera;

enum class ViewClear { Skybox, SolidColor, Depth, Nothing };

struct RenderView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks along its +z, +y up
  float fieldOfView = 60.0f;                   // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  ViewClear clear = ViewClear::Skybox;
  Color background{0.19f, 0.30f, 0.47f, 1.0f};  // of SolidColor
  std::uint32_t cullingMask = 0xffffffffu;      // layers drawn
  float depth = 0.0f;                           // views draw in ascending depth

  static RenderView Of(const Camera& camera);
};

}  // namespace Engine
