#pragma once
// Something drawn on a canvas: the base of images and texts. A graphic is hit by a pointer when
// it is active and enabled, a raycast target, under an enabled screen-space canvas, its rectangle
// contains the point and every canvas group above it blocks raycasts. Its colour's alpha does not
// matter: a fully transparent image still catches presses, which is how blockers are made.
#include <glm/glm.hpp>

#include "platform/core/math/Color.h"
#include "platform/core/Component.h"

namespace Engine {

class Canvas;
class RectTransform;
template <class T>
class TypeBuilder;

class Graphic : public Component {
 public:
  Engine::Color Color() const { return color; }
  void SetColor(Engine::Color value) { color = value; }
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }
  // The alpha the renderer applies on top of the colour (cross-fades, a toggle's checkmark);
  // it does not change hits.
  float RendererAlpha() const { return rendererAlpha; }
  void SetRendererAlpha(float value);

  Canvas* canvas() const;
  RectTransform* rectTransform() const;

  // Whether a pointer at this screen point hits this graphic (see above).
  virtual bool Raycast(glm::vec2 screenPoint) const;

  friend void Reflect(TypeBuilder<Graphic>& t);

 protected:
  void Awake() override;

  Engine::Color color = Engine::Color::White();
  bool raycastTarget = true;
  float rendererAlpha = 1.0f;
};

}  // namespace Engine
