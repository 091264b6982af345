#pragma once
// An entry of a selectable list (the hints screen's lists): it tells its listeners when it is
// selected and unselected.
#include "platform/core/Event.h"

namespace Engine {
class RectTransform;
}

namespace Orvalis::UI {

class ISelectableView {
 public:
  virtual ~ISelectableView() = default;
  virtual Engine::RectTransform* RectTransform() const = 0;
  Engine::Event<> OnSelect;
  Engine::Event<> OnUnselect;
  virtual void Select() = 0;
  virtual void UnSelect() = 0;
};

}  // namespace Orvalis::UI
