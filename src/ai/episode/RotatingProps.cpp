/*
 * Turns props in two ways. One class advances its local rotation a little on each Update; the
 * other hands its whole turn to a tween when it is enabled and does no work per frame. They share
 * no state, and both take their settings from the fields registered at the end.
 */
#include "ai/episode/RotatingProps.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"

namespace Orvalis::Game::Scene {

void RotateInAxis::Update() {
  // A zero axis has no direction, and normalizing it would put NaN into the rotation.
  if (glm::length(Axis) <= 0.0f) return;
  const float degrees = DegreesPerSecond * Engine::Time::DeltaTime();
  Engine::Transform& t = transform();
  // Multiplying on the right turns about the object's own axis. At 90 degrees per second, a frame
  // of 0.02 s adds 1.8 degrees.
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::normalize(Axis)));
}

void RotateInAxisCustom::OnEnable() {
  const int start = Engine::Random::Range(0, 90);
  Engine::Transform& t = transform();
  // A tween left from an earlier enable would keep writing the rotation over the new start.
  Engine::KillTweensOf(t);
  t.SetEulerAngles(Axis * static_cast<float>(start));
  glm::vec3 angles = t.EulerAngles();
  angles.z = Engine::Random::Range(-zVariation, zVariation);
  t.SetEulerAngles(angles);
  // With an amount of 360 and a start of 30, the tween adds 330. Axis is not normalized here, so
  // its length scales the angles.
  Engine::DORotate(t, Axis * (RotateDegreesAmount - static_cast<float>(start)), animDuration,
                   Engine::RotateMode::WorldAxisAdd)
      ->SetDelay(Engine::Random::Range(minDelay, maxDelay))
      .SetEase(curve);
}

void RotateInAxis::Reflect(Engine::TypeBuilder<RotateInAxis>& t) {
  t.Field("Axis", &RotateInAxis::Axis).Field("DegreesPerSecond", &RotateInAxis::DegreesPerSecond);
}
void RotateInAxisCustom::Reflect(Engine::TypeBuilder<RotateInAxisCustom>& t) {
  t.Field("Axis", &RotateInAxisCustom::Axis)
      .Field("RotateDegreesAmount", &RotateInAxisCustom::RotateDegreesAmount)
      .Field("animDuration", &RotateInAxisCustom::animDuration)
      .Field("curve", &RotateInAxisCustom::curve)
      .Field("minDelay", &RotateInAxisCustom::minDelay)
      .Field("maxDelay", &RotateInAxisCustom::maxDelay)
      .Field("zVariation", &RotateInAxisCustom::zVariation);
}

BRASK_REGISTER_COMPONENT(RotateInAxis);
BRASK_REGISTER_COMPONENT(RotateInAxisCustom);

}  // namespace Orvalis::Game::Scene
