#pragma once
// Baked light probes: where they stand and each one's lighting as L2 spherical harmonics (27
// coefficients: 9 for each of red, green and blue). The scene uses one set at a time, kept in
// LightmapSettings. In level data a set is an asset {"type": "LightProbes", "positions": [[x, y, z],
// ...], "bakedProbes": [[27 numbers], ...]}.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/level/DataAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;

using SphericalHarmonicsL2 = std::vector<float>;

class LightProbes final : public DataAsset {
 public:
  static constexpr size_t CoefficientCount = 27;

  const std::vector<glm::vec3>& Positions() const { return positions; }
  void SetPositions(std::vector<glm::vec3> value) { positions = std::move(value); }
  const std::vector<SphericalHarmonicsL2>& BakedProbes() const { return bakedProbes; }
  // Each probe's coefficients padded with zeros or cut to 27.
  void SetBakedProbes(std::vector<SphericalHarmonicsL2> value);
  int Count() const { return static_cast<int>(positions.size()); }

  void OnLoaded() override;
  static void Reflect(TypeBuilder<LightProbes>& t);

 private:
  std::vector<glm::vec3> positions;
  std::vector<SphericalHarmonicsL2> bakedProbes;
};

// The probes the scene lights its moving objects with; null when it has none.
class LightmapSettings {
 public:
  static const std::shared_ptr<Engine::LightProbes>& LightProbes() { return lightProbes; }
  static void SetLightProbes(std::shared_ptr<Engine::LightProbes> value) { lightProbes = std::move(value); }

 private:
  static inline std::shared_ptr<Engine::LightProbes> lightProbes;
};

}  // namespace Engine
