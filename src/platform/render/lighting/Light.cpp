#include "platform/render/lighting/Light.h"

#include "platform/reflection/TypeRegistry.h"

namespace Engine {

BRASK_REGISTER_ENUM(LightType, {{"Spot", LightType::Spot}, {"Directional", LightType::Directional},
                                {"Point", LightType::Point}});

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("lightType", &Light::type).Field("color", &Light::color).Field("intensity", &Light::intensity);
}

BRASK_REGISTER_COMPONENT(Light);

}  // namespace Engine
