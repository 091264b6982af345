#pragma once
// A component that drives one contextual button of the control scheme: it shows the button when
// its trigger happens and its conditions hold, hides it when the trigger ends, and answers presses.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Orvalis::Views {

class ShowViewCondition;

class IShowUIButton {
 public:
  virtual ~IShowUIButton() = default;
  Engine::Event<> OnClickView;
  Engine::Event<> OnShowView;
  Engine::Event<> OnHideView;
  // Raise OnShowView / OnHideView, for controls bound in the level data.
  virtual void OnShowButton() = 0;
  virtual void OnHideButton() = 0;
  // The conditions in list order, stopping at the first unmet one; an empty list is met.
  virtual bool MetAllConditions() const = 0;
  virtual const std::vector<Engine::Ref<ShowViewCondition>>& Conditions() const = 0;
};

}  // namespace Orvalis::Views
