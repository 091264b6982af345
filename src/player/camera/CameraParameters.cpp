/*
 * Computes a new yaw and pitch from the present ones and one frame of input. The component keeps
 * limits and settings but no view angles: the caller passes the angles in and stores the result.
 * Each axis is wrapped and clamped only while its own limit flag is set.
 */
#include "player/camera/CameraParameters.h"

#include <algorithm>
#include <cmath>

#include "core/data/ISettings.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Player {

namespace {
// To (-180, 180].
float Signed(float degrees) {
  // fmod keeps the sign of its input and stays within 360 either way, so one correction is enough:
  // 350 becomes -10, -190 becomes 170.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}
}  // namespace

void CameraParameters::Inject(Engine::Resolver& resolver) { settings = &resolver.Resolve<Data::ISettings>(); }

// Each minimum must not exceed its maximum, since std::clamp in DoOrbit is undefined for a
// reversed range.
void CameraParameters::SetLimits(bool limitYaw, float minYaw, float maxYaw, bool limitPitch, float minPitch,
                                 float maxPitch) {
  limitX = limitYaw;
  minX = minYaw;
  maxX = maxYaw;
  limitY = limitPitch;
  minY = minPitch;
  maxY = maxPitch;
}

glm::vec2 CameraParameters::DoOrbit(glm::vec2 yawPitch, glm::vec2 delta) const {
  // Without settings the sensitivity is 20 and nothing is inverted: an input of 1 over a 0.02 s
  // frame turns 0.4 degrees.
  const float sensitivity = settings ? settings->SensivityValue() : 20.0f;
  const bool invert = settings && settings->InvertY();
  const float t = Engine::Time::DeltaTime();
  // A limited angle read back from the view is in [0, 360): bring it to (-180, 180] before the
  // frame's turn, or a slight upward look (350) would be clamped to the lower limit.
  float yaw = limitX ? Signed(yawPitch.x) : yawPitch.x;
  float pitch = limitY ? Signed(yawPitch.y) : yawPitch.y;
  // The two vectors are ordered crosswise: delta.x is the pitch input, while yawPitch.x is the
  // yaw.
  pitch = invert ? pitch - delta.x * sensitivity * t : pitch + delta.x * sensitivity * t;
  yaw = yaw - delta.y * sensitivity * t;
  if (limitX) yaw = std::clamp(yaw, minX, maxX);
  if (limitY) pitch = std::clamp(pitch, minY, maxY);
  return {yaw, pitch};
}

void CameraParameters::Reflect(Engine::TypeBuilder<CameraParameters>& t) {
  t.Field("limitX", &CameraParameters::limitX)
      .Field("minX", &CameraParameters::minX)
      .Field("maxX", &CameraParameters::maxX)
      .Field("limitY", &CameraParameters::limitY)
      .Field("minY", &CameraParameters::minY)
      .Field("maxY", &CameraParameters::maxY);
}

BRASK_REGISTER_COMPONENT(CameraParameters);

}  // namespace Orvalis::Game::Player
