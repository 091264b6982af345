#pragma once
// Sets the scale factor of the root canvas on its object from the screen size, while enabled:
// a constant factor, or one that scales the reference resolution to the screen. With
// MatchWidthOrHeight the factor is 2 to the power of the blend (by matchWidthOrHeight, 0 = width,
// 1 = height) of the log2 width and height ratios; Expand takes the smaller ratio (the whole
// reference fits on screen), Shrink the larger. Disabling it puts the factor back to 1.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode UiScaleMode() const { return uiScaleMode; }
  void SetUiScaleMode(ScaleMode value);
  // Of ConstantPixelSize; not positive and finite: reported, old value kept.
  float ScaleFactor() const { return scaleFactor; }
  void SetScaleFactor(float value);
  // Of ScaleWithScreenSize; components not positive and finite: reported, old value kept.
  glm::vec2 ReferenceResolution() const { return referenceResolution; }
  void SetReferenceResolution(glm::vec2 value);
  Engine::ScreenMatchMode ScreenMatchMode() const { return screenMatchMode; }
  void SetScreenMatchMode(Engine::ScreenMatchMode value);
  // Clamped to [0, 1].
  float MatchWidthOrHeight() const { return matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float value);

  static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, Engine::ScreenMatchMode mode, float match);

  // Recomputes the canvas's scale factor now.
  void Apply();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  friend void Reflect(TypeBuilder<CanvasScaler>& t);

 private:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  glm::vec2 referenceResolution{800.0f, 600.0f};
  Engine::ScreenMatchMode screenMatchMode = Engine::ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;

  Subscription displayResized;
};

}  // namespace Engine
