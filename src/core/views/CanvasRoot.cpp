/*
 * Holds the references set on the canvas template and switches the centre point's image. Hiding
 * and showing both pass through SetCenterPointShown, and Awake uses the same path to start hidden.
 */
#include "core/views/CanvasRoot.h"

#include "core/views/View.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/layout/RectTransform.h"

namespace Orvalis::Views {

void CanvasRoot::Awake() { HideCenterPoint(); }

void CanvasRoot::SetCenterPointShown(bool shown) {
  // The point is tested before its image is looked up, so a missing point and a missing image end
  // in the same warning.
  Engine::RectTransform* point = centerPoint.Get();
  Engine::Image* image = point ? point->GetComponent<Engine::Image>() : nullptr;
  if (!image) {
    Engine::Debug::LogWarning(Name() + ": 'centerPoint' has no image to switch");
    return;
  }
  // Only the image component is switched; the object, its children and what CenterPoint() returns
  // stay as they are.
  image->SetEnabled(shown);
}

void CanvasRoot::Reflect(Engine::TypeBuilder<CanvasRoot>& t) {
  t.Field("canvas", &CanvasRoot::canvas)
      .Field("centerPoint", &CanvasRoot::centerPoint)
      .Field("holdingInteractionImage", &CanvasRoot::holdingInteractionImage)
      .Field("hudsImage", &CanvasRoot::hudsImage)
      .Field("gameViews", &CanvasRoot::gameViews);
}

BRASK_REGISTER_COMPONENT(CanvasRoot);

}  // namespace Orvalis::Views
