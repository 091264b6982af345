#pragma once
// The game's root canvas as services see it: the list of screen and HUD views (searched with
// ViewExtensions::GetFirstViewOfType), the crosshair, the hold-to-use progress image and the parent
// of the floating interaction icons.
#include <vector>

#include "platform/core/Ref.h"

namespace Engine {
class Canvas;
class Image;
class RectTransform;
}  // namespace Engine

namespace Orvalis::Views {

class View;

class ICanvasRoot {
 public:
  virtual ~ICanvasRoot() = default;

  // In the order set on the canvas root's template; an entry reads as null once its view is gone.
  virtual const std::vector<Engine::Ref<View>>& GameViews() const = 0;
  virtual Engine::RectTransform* CenterPoint() const = 0;
  virtual Engine::Image* HoldingInteractionImage() const = 0;
  virtual Engine::Image* HudsImage() const = 0;
  virtual Engine::Canvas* Canvas() const = 0;
  // Switch the image on the centre point's object off and on; it is off from the start.
  virtual void HideCenterPoint() = 0;
  virtual void ShowCenterPoint() = 0;
};

}  // namespace Orvalis::Views
