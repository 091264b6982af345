#pragma once
// A feedback response: one change of look (an object's activity, a colour, a sprite, a text, a
// position) that an option of an option widget runs when it is selected or deselected.
#include "platform/core/Event.h"

namespace Orvalis::UI::Widgets {

class IWidgetInteractResponse {
 public:
  virtual ~IWidgetInteractResponse() = default;

  virtual void Select() = 0;
  virtual void Deselect() = 0;
  // Raising either runs the matching feedback.
  Engine::Event<> OnSelect;
  Engine::Event<> OnDeselect;
};

}  // namespace Orvalis::UI::Widgets
