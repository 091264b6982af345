#pragma once
// A light of the scene, shining along its object's forward axis (+z). Renderers light surfaces
// per pixel with the brightest active directional light, the ambient light of RenderSettings and
// the point and spot lights nearest the view (up to SceneRenderer::MaxLights), each fading to
// nothing at its `range`; a spot light's cone is `spotAngle` degrees wide. One light per view with
// `shadows` other than None casts shadows. In level data the kind is "lightType": "type" names
// the component. Intensity may be animated ("property": "intensity").
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/RenderRegistry.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
 public:
  ~Light() override;

  LightType Type() const { return type; }
  void SetType(LightType value) { type = value; }
  Engine::Color Color() const { return color; }
  void SetColor(Engine::Color value) { color = value; }
  // A negative intensity is read as 0.
  float Intensity() const { return intensity; }
  void SetIntensity(float value) { intensity = value < 0.0f ? 0.0f : value; }
  // Metres; a negative range is read as 0 (the light reaches nothing).
  float Range() const { return range; }
  void SetRange(float value) { range = value < 0.0f ? 0.0f : value; }
  // Degrees, kept within [1, 179].
  float SpotAngle() const { return spotAngle; }
  void SetSpotAngle(float value);
  LightShadows Shadows() const { return shadows; }
  void SetShadows(LightShadows value) { shadows = value; }

  static void Reflect(TypeBuilder<Light>& t);
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  LightType type = LightType::Directional;
  Engine::Color color = Engine::Color::White();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
  LightShadows shadows = LightShadows::None;
  RenderRegistry::Entry registration;
};

}  // namespace Engine
