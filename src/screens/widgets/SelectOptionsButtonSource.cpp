/*
 * Connects a button's click to the option's pick.
 */
#include "screens/widgets/SelectOptionsButtonSource.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::UI::Widgets {

void SelectOptionsButtonSource::Init() {
  // With no button nothing is subscribed, and the option can still be picked through
  // InteractSelectOption. The listener captures this, so the subscription must end before the
  // object does, which Dispose sees to.
  if (Engine::Button* b = button.Get())
    clicked = b->onClick.AddListener([this] { InteractSelectOption(); }).ToSubscription();
}

void SelectOptionsButtonSource::Reflect(Engine::TypeBuilder<SelectOptionsButtonSource>& t) {
  t.Base<SelectOption>().Field("button", &SelectOptionsButtonSource::button);
}

BRASK_REGISTER_COMPONENT(SelectOptionsButtonSource);

}  // namespace Orvalis::UI::Widgets
