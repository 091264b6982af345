#pragma once
// The one canvas root, made from its template when the user-interface context is built. Its centre
// point is hidden from its creation until someone shows it. A centre point without an image (or
// none at all) is reported and left alone.
#include <vector>

#include "core/views/ICanvasRoot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Views {

class CanvasRoot final : public Engine::Component, public ICanvasRoot {
 public:
  const std::vector<Engine::Ref<View>>& GameViews() const override { return gameViews; }
  Engine::RectTransform* CenterPoint() const override { return centerPoint.Get(); }
  Engine::Image* HoldingInteractionImage() const override { return holdingInteractionImage.Get(); }
  Engine::Image* HudsImage() const override { return hudsImage.Get(); }
  Engine::Canvas* Canvas() const override { return canvas.Get(); }
  void HideCenterPoint() override { SetCenterPointShown(false); }
  void ShowCenterPoint() override { SetCenterPointShown(true); }

  static void Reflect(Engine::TypeBuilder<CanvasRoot>& t);

 protected:
  void Awake() override;

 private:
  void SetCenterPointShown(bool shown);

  // Authored fields.
  Engine::Ref<Engine::Canvas> canvas;
  Engine::Ref<Engine::RectTransform> centerPoint;
  Engine::Ref<Engine::Image> holdingInteractionImage;
  Engine::Ref<Engine::Image> hudsImage;
  std::vector<Engine::Ref<View>> gameViews;
};

}  // namespace Orvalis::Views
