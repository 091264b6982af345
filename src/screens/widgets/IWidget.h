#pragma once
// An option widget: a control that presents one stored value under its property name. It loads
// that value when its object first starts and whenever the object is enabled again, and raises
// OnUpdateValue whenever the value changes; savers and screens listen there and read the value
// through the typed interface.
#include <string>

#include "platform/core/Event.h"

namespace Orvalis::UI::Widgets {

class IWidget {
 public:
  virtual ~IWidget() = default;

  virtual const std::string& PropertyName() const = 0;
  // True once the first load has run.
  virtual bool Initialized() const = 0;
  virtual void Load() = 0;
  virtual void UpdateValue() = 0;
  virtual void SetInteractable(bool value) = 0;

  Engine::Event<> OnUpdateValue;
  // Nothing raises it or listens to it yet; it is part of the widget's face.
  Engine::Event<> OnGetValue;
};

}  // namespace Orvalis::UI::Widgets
