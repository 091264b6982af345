/*
 * Brings each baked probe to CoefficientCount floats, whether set by code or read from level data.
 */
#include "platform/render/lighting/LightProbes.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

void LightProbes::SetBakedProbes(std::vector<SphericalHarmonicsL2> value) {
  bakedProbes = std::move(value);
  for (SphericalHarmonicsL2& probe : bakedProbes) probe.resize(CoefficientCount, 0.0f);
}

// Reflect fills bakedProbes directly, so loaded sets get their lengths fixed here.
void LightProbes::OnLoaded() { SetBakedProbes(std::move(bakedProbes)); }

void LightProbes::Reflect(TypeBuilder<LightProbes>& t) {
  t.Field("positions", &LightProbes::positions).Field("bakedProbes", &LightProbes::bakedProbes);
}
BRASK_REGISTER_ASSET(LightProbes);

}  // namespace Engine
