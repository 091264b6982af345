#pragma once
// A light of the scene. Renderers light every surface with the brightest active directional light
// (shining along its object's forward axis, +z) plus the ambient light of RenderSettings; point and
// spot lights are kept for game code to read and are not drawn yet. In level data the kind is
// "lightType": "type" names the component.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class LightType { Spot, Directional, Point };

class Light final : public Component {
 public:
  LightType Type() const { return type; }
  void SetType(LightType value) { type = value; }
  Engine::Color Color() const { return color; }
  void SetColor(Engine::Color value) { color = value; }
  // A negative intensity is read as 0.
  float Intensity() const { return intensity; }
  void SetIntensity(float value) { intensity = value < 0.0f ? 0.0f : value; }

  static void Reflect(TypeBuilder<Light>& t);

 private:
  LightType type = LightType::Directional;
  Engine::Color color = Engine::Color::White();
  float intensity = 1.0f;
};

}  // namespace Engine
