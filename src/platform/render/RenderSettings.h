#pragma once
// Scene-wide render options: fog, the ambient light and the sky that cameras clearing to the sky
// show: the skybox material's colour when a skybox is set, else the sky colour. A level sets them in its manifest's "render" section
// {"fog": true, "fogMode": "Linear", "fogColor": [..], "fogDensity": 0.05, "fogStartDistance": 0,
//  "fogEndDistance": 30, "ambientLight": [..], "skyColor": [..]}; a level without one gets the defaults.
#include <memory>

#include "platform/core/Color.h"

namespace Engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
 public:
  static bool Fog() { return fog; }
  static void SetFog(bool value) { fog = value; }
  static Engine::FogMode FogMode() { return fogMode; }
  static void SetFogMode(Engine::FogMode value) { fogMode = value; }
  static Color FogColor() { return fogColor; }
  static void SetFogColor(Color value) { fogColor = value; }
  // Of the exponential modes; a negative density is read as 0.
  static float FogDensity() { return fogDensity; }
  static void SetFogDensity(float value) { fogDensity = value < 0.0f ? 0.0f : value; }
  // Of the linear mode: no fog before the start, full fog from the end on.
  static float FogStartDistance() { return fogStartDistance; }
  static void SetFogStartDistance(float value) { fogStartDistance = value; }
  static float FogEndDistance() { return fogEndDistance; }
  static void SetFogEndDistance(float value) { fogEndDistance = value; }
  // Light that reaches every surface from all sides, added to the directional light.
  static Color AmbientLight() { return ambientLight; }
  static void SetAmbientLight(Color value) { ambientLight = value; }
  static Color SkyColor() { return skyColor; }
  static void SetSkyColor(Color value) { skyColor = value; }
  // Null: no skybox.
  static const std::shared_ptr<Material>& Skybox() { return skybox; }
  static void SetSkybox(std::shared_ptr<Material> value) { skybox = std::move(value); }

  // Back to the defaults (a new level).
  static void Reset();

  // The fog factor at a view distance under the current settings: 1 is no fog, 0 full fog.
  static float FogFactor(float distance);

 private:
  static inline bool fog = false;
  static inline Engine::FogMode fogMode = Engine::FogMode::ExponentialSquared;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  static inline float fogDensity = 0.01f;
  static inline float fogStartDistance = 0.0f;
  static inline float fogEndDistance = 300.0f;
  static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
  static inline Color skyColor{0.19f, 0.30f, 0.47f, 1.0f};
  static inline std::shared_ptr<Material> skybox;
};

}  // namespace Engine
