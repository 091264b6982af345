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
  static bool Fog() { return Values().fog; }
  static void SetFog(bool value) { Values().fog = value; }
  static Engine::FogMode FogMode() { return Values().fogMode; }
  static void SetFogMode(Engine::FogMode value) { Values().fogMode = value; }
  static Color FogColor() { return Values().fogColor; }
  static void SetFogColor(Color value) { Values().fogColor = value; }
  // Of the exponential modes; a negative density is read as 0.
  static float FogDensity() { return Values().fogDensity; }
  static void SetFogDensity(float value) { Values().fogDensity = value < 0.0f ? 0.0f : value; }
  // Of the linear mode: no fog before the start, full fog from the end on.
  static float FogStartDistance() { return Values().fogStartDistance; }
  static void SetFogStartDistance(float value) { Values().fogStartDistance = value; }
  static float FogEndDistance() { return Values().fogEndDistance; }
  static void SetFogEndDistance(float value) { Values().fogEndDistance = value; }
  // Light that reaches every surface from all sides, added to the directional light.
  static Color AmbientLight() { return Values().ambientLight; }
  static void SetAmbientLight(Color value) { Values().ambientLight = value; }
  static Color SkyColor() { return Values().skyColor; }
  static void SetSkyColor(Color value) { Values().skyColor = value; }
  // Null: no skybox.
  static const std::shared_ptr<Material>& Skybox() { return Values().skybox; }
  static void SetSkybox(std::shared_ptr<Material> value) { Values().skybox = std::move(value); }

  // Back to the defaults (a new level).
  static void Reset();

  // The fog factor at a view distance under the current settings: 1 is no fog, 0 full fog.
  static float FogFactor(float distance);

 private:
  struct State {
    bool fog = false;
    Engine::FogMode fogMode = Engine::FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    Color skyColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::shared_ptr<Material> skybox;
  };
  // The running runtime's settings: a new runtime starts from the defaults.
  static State& Values();
};

}  // namespace Engine
