#pragma once
// A choice among several options; `selected` is the index shown. UpdateValue raises
// OnUpdateValue so the widget shows `selected`.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Orvalis::UI::Widgets {

class OptionSelectionWidget : public Engine::Component {
 public:
  std::int32_t selected = 0;
  Engine::Event<> OnUpdateValue;

  virtual void UpdateValue() { OnUpdateValue.Raise(); }
};

}  // namespace Orvalis::UI::Widgets
