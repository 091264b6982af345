/*
 * Turns the screen size, or a fixed number, into one factor and hands it to the canvas on the same
 * object. Awake repairs values that were written straight into the fields, and the setters reject
 * or clamp later ones, so Apply can use the fields without checking them again. Apply runs on
 * enabling, after a setter has stored its value and whenever Display raises its resize event. It
 * leaves the canvas alone while the component is inactive or disabled, or when the canvas is not a
 * root.
 */
#include "platform/ui/layout/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/Display.h"
#include "platform/reflection/Reflection.h"

namespace Engine {
namespace {
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
}  // namespace

// A 1920x1080 screen against an 800x600 reference has ratios 2.4 and 1.8: Expand gives 1.8, Shrink
// 2.4, and a match of 0.5 gives the square root of 2.4 * 1.8, about 2.08.
float CanvasScaler::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, Engine::ScreenMatchMode mode, float match) {
  // Guards the division and the logarithms below; a factor of 1 leaves the canvas unscaled.
  if (!Positive(screen.x) || !Positive(screen.y) || !Positive(reference.x) || !Positive(reference.y)) return 1.0f;
  const glm::vec2 ratio = screen / reference;
  switch (mode) {
    case Engine::ScreenMatchMode::Expand:
      return std::min(ratio.x, ratio.y);
    case Engine::ScreenMatchMode::Shrink:
      return std::max(ratio.x, ratio.y);
    case Engine::ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  const float blend = std::clamp(match, 0.0f, 1.0f);
  // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 2^0 = 1,
  // where a plain average would give 1.25.
  const float logWidth = std::log2(ratio.x);
  const float logHeight = std::log2(ratio.y);
  return std::pow(2.0f, logWidth + (logHeight - logWidth) * blend);
}

void CanvasScaler::Awake() {
  const std::string path = transform().Path();
  if (!Positive(scaleFactor)) {
    Debug::LogWarning(fmt::format("CanvasScaler '{}': 'scaleFactor' {} is unusable; using 1", path, scaleFactor));
    scaleFactor = 1.0f;
  }
  if (!Positive(referenceResolution.x) || !Positive(referenceResolution.y)) {
    Debug::LogWarning(fmt::format("CanvasScaler '{}': 'referenceResolution' ({}, {}) is unusable; using (800, 600)",
                                  path, referenceResolution.x, referenceResolution.y));
    referenceResolution = {800.0f, 600.0f};
  }
  // std::clamp passes NaN through, so non-finite values become 0 first; an infinity therefore ends
  // at 0, not at 1.
  if (!std::isfinite(matchWidthOrHeight)) matchWidthOrHeight = 0.0f;
  matchWidthOrHeight = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
}

void CanvasScaler::OnEnable() {
  // The handler captures this, so the subscription is held in a member and dropped in OnDisable.
  displayResized = Display::Resized().Add([this] { Apply(); });
  Apply();
}

void CanvasScaler::OnDisable() {
  displayResized.Reset();
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

void CanvasScaler::Apply() {
  if (!IsActiveAndEnabled()) return;
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->IsRootCanvas()) return;
  // A constant factor ignores the display, so a resize just sets the same value again.
  const float factor = uiScaleMode == ScaleMode::ConstantPixelSize
                           ? scaleFactor
                           : ScaleFactorFor(Display::Size(), referenceResolution, screenMatchMode, matchWidthOrHeight);
  canvas->SetScaleFactor(factor);
}

void CanvasScaler::SetUiScaleMode(ScaleMode value) {
  uiScaleMode = value;
  Apply();
}

void CanvasScaler::SetScaleFactor(float value) {
  if (!Positive(value)) {
    Debug::LogWarning(fmt::format("CanvasScaler '{}': scale factor {} is unusable; keeping {}", transform().Path(),
                                  value, scaleFactor));
    return;
  }
  scaleFactor = value;
  Apply();
}

void CanvasScaler::SetReferenceResolution(glm::vec2 value) {
  if (!Positive(value.x) || !Positive(value.y)) {
    Debug::LogWarning(fmt::format("CanvasScaler '{}': reference resolution ({}, {}) is unusable; keeping ({}, {})",
                                  transform().Path(), value.x, value.y, referenceResolution.x, referenceResolution.y));
    return;
  }
  referenceResolution = value;
  Apply();
}

void CanvasScaler::SetScreenMatchMode(Engine::ScreenMatchMode value) {
  screenMatchMode = value;
  Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
  // NaN and the infinities keep the old value without a warning, unlike in the other numeric
  // setters.
  matchWidthOrHeight = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : matchWidthOrHeight;
  Apply();
}

void Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

BRASK_REGISTER_COMPONENT(CanvasScaler);
BRASK_REGISTER_ENUM(CanvasScaler::ScaleMode, {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                              {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
BRASK_REGISTER_ENUM(ScreenMatchMode, {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                      {"Expand", ScreenMatchMode::Expand},
                                      {"Shrink", ScreenMatchMode::Shrink}});

}  // namespace Engine
