/*
 * Keeps the rectangle of a root screen-space canvas matched to the display and answers which
 * canvas governs an object. Enabling the canvas, changing its mode or scale and a display resize
 * all lead to DriveIfStale, which drives the RectTransform when it no longer matches. The queries
 * walk up the parents and count enabled canvases there, so disabling a parent canvas can make a
 * nested one the root.
 */
#include "platform/ui/layout/Canvas.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/Display.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void Canvas::Awake() {
  // DriveIfStale does nothing without a RectTransform, so one is ensured before any driving.
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  // The reflected field is bound directly, past SetScaleFactor's check, and DriveIfStale divides
  // by it, so zero, negative, infinite and NaN values are replaced here.
  if (!(std::isfinite(scaleFactor) && scaleFactor > 0.0f)) {
    Debug::LogWarning(fmt::format("Canvas '{}': 'scaleFactor' {} is unusable; using 1", transform().Path(), scaleFactor));
    scaleFactor = 1.0f;
  }
  displayResized = Display::Resized().Add([this] { DriveIfStale(); });
}

void Canvas::OnEnable() {
  // A scaler added before the canvas found none to scale.
  if (CanvasScaler* scaler = GetComponent<CanvasScaler>()) scaler->Apply();
  DriveIfStale();
}

void Canvas::SetRenderMode(Engine::RenderMode value) {
  renderMode = value;
  DriveIfStale();
}

float Canvas::ScaleFactor() const {
  const Canvas* root = this;
  // The walk does not stop at the first match: the topmost enabled canvas wins. With a root at 2
  // and a nested canvas at 5, both answer 2.
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled()) root = c;
  return root->scaleFactor;
}

void Canvas::SetScaleFactor(float value) {
  if (!(std::isfinite(value) && value > 0.0f)) {
    Debug::LogWarning(fmt::format("Canvas '{}': scale factor {} is unusable; keeping {}", transform().Path(), value,
                                  scaleFactor));
    return;
  }
  scaleFactor = value;
  DriveIfStale();
}

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled()) return false;
  return true;
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled()) root = c;
  return *root;
}

bool Canvas::IsScreenSpace() const {
  const Canvas* root = this;
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled()) root = c;
  return root->renderMode != Engine::RenderMode::WorldSpace;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Canvas::Of(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled()) return c;
  return nullptr;
}

void Canvas::DriveIfStale() {
  // A canvas switched to world space keeps the rectangle it had. `driving` stops a second entry
  // should Drive lead back here.
  if (driving || renderMode == Engine::RenderMode::WorldSpace || !IsRootCanvas()) return;
  RectTransform* rect = rectTransform();
  if (!rect) return;
  const glm::vec2 screen = Display::Size();
  // On a 1920 by 1080 screen with factor 2 the rectangle is 960 by 540, centred at (960, 540);
  // scaled by 2 it covers the screen.
  const glm::vec2 size = screen / scaleFactor;
  const glm::vec3 centre(screen * 0.5f, 0.0f);
  const Transform& t = transform();
  // The comparison is exact and includes anchors and pivot, so an outside change to one of these
  // is overwritten at the next call.
  const bool current = rect->laidOut && rect->sizeDelta == size && rect->anchorMin == glm::vec2(0.0f) &&
                       rect->anchorMax == glm::vec2(0.0f) && rect->pivot == glm::vec2(0.5f) &&
                       t.Position() == centre && t.LossyScale() == glm::vec3(scaleFactor);
  if (current) return;
  driving = true;
  rect->Drive(size, centre, scaleFactor);
  driving = false;
}

void Reflect(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting);
}

BRASK_REGISTER_COMPONENT(Canvas);
BRASK_REGISTER_ENUM(RenderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                 {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                 {"WorldSpace", RenderMode::WorldSpace}});

}  // namespace Engine
