#pragma once
// Critically damped smoothing of a point toward a target, with the running velocity kept by the
// caller between frames. A smoothing time of 0 or less lands on the target at once.
#include <glm/glm.hpp>

namespace Engine {

inline glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                            float deltaTime) {
  if (smoothTime <= 0.0f || deltaTime <= 0.0f) {
    if (smoothTime <= 0.0f) velocity = glm::vec3(0.0f);
    return smoothTime <= 0.0f ? target : current;
  }
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = target + (change + temp) * decay;
  if (glm::dot(target - current, output - target) > 0.0f) {  // overshot
    output = target;
    velocity = glm::vec3(0.0f);
  }
  return output;
}

}  // namespace Engine
