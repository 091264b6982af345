#pragma once
// Look limits (yaw range, pitch range, each optional) and the orbit step: look input scaled by
// the sensitivity setting and the frame time, the vertical axis flipped by InvertY. A limited
// angle is brought to (-180, 180] before it turns, so a pitch read back as 350 is -10, not the
// lower limit.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "player/camera/ICameraParameters.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Data {
class ISettings;
}

namespace Orvalis::Game::Player {

class CameraParameters final : public Engine::Component, public ICameraParameters {
 public:
  glm::vec2 DoOrbit(glm::vec2 yawPitch, glm::vec2 delta) const override;
  // The middle of both ranges, as (yaw, pitch).
  glm::vec2 Centre() const { return {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f}; }
  void SetLimits(bool limitYaw, float minYaw, float maxYaw, bool limitPitch, float minPitch, float maxPitch);

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CameraParameters>& t);

 private:
  bool limitX = false;
  float minX = -180.0f;
  float maxX = 180.0f;
  bool limitY = true;
  float minY = -80.0f;
  float maxY = 80.0f;
  Data::ISettings* settings = nullptr;  // injected
};

}  // namespace Orvalis::Game::Player
