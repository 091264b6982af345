/*
 * Keeps a light listed in the current RenderRegistry from OnEnable until OnDisable or destruction.
 * Reflect binds the fields directly, so loaded values bypass the setters until OnEnable runs them
 * through.
 */
#include "platform/render/lighting/Light.h"

#include <algorithm>
#include <cmath>

#include "platform/reflection/TypeRegistry.h"

namespace Engine {

BRASK_REGISTER_ENUM(LightType, {{"Spot", LightType::Spot}, {"Directional", LightType::Directional},
                                {"Point", LightType::Point}});
BRASK_REGISTER_ENUM(LightShadows, {{"None", LightShadows::None}, {"Hard", LightShadows::Hard},
                                   {"Soft", LightShadows::Soft}});

Light::~Light() {
  if (registration.registry) registration.registry->Remove(*this);
}

// Finiteness is tested first because std::clamp would let NaN through; infinity too gives 30,
// while 200 gives 179.
void Light::SetSpotAngle(float value) { spotAngle = std::isfinite(value) ? std::clamp(value, 1.0f, 179.0f) : 30.0f; }

void Light::OnEnable() {
  // Values read from level data pass through the same rules as the setters.
  SetIntensity(intensity);
  SetRange(range);
  SetSpotAngle(spotAngle);
  RenderRegistry::Current().Add(*this);
}

void Light::OnDisable() {
  // Uses the registry held in the entry, since Current() may be another by now.
  if (registration.registry) registration.registry->Remove(*this);
}

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows);
}

BRASK_REGISTER_COMPONENT(Light);

}  // namespace Engine
