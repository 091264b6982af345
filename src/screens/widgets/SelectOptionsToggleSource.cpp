/*
 * Links an option and a toggle in both directions: a change of the toggle raises the pick, and the
 * option's look is written back to the toggle.
 */
#include "screens/widgets/SelectOptionsToggleSource.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Toggle.h"

namespace Orvalis::UI::Widgets {

void SelectOptionsToggleSource::Init() {
  if (Engine::Toggle* toggle = checkbox.Get())
    changed = toggle->onValueChanged.AddListener([this](bool on) {
                       // Without this test, the SetIsOn(false) in Deselected could come back
                       // through the listener and pick the option that is just being deselected.
                       if (on) InteractSelectOption();
                     }).ToSubscription();
}

void SelectOptionsToggleSource::Selected() {
  // The feedback responses run before the toggle is touched, so the selected look is already in
  // place when the toggle's listener starts the nested pick.
  SelectOption::Selected();
  if (Engine::Toggle* toggle = checkbox.Get()) toggle->SetIsOn(true);
}

void SelectOptionsToggleSource::Deselected() {
  SelectOption::Deselected();
  if (Engine::Toggle* toggle = checkbox.Get()) toggle->SetIsOn(false);
}

void SelectOptionsToggleSource::Reflect(Engine::TypeBuilder<SelectOptionsToggleSource>& t) {
  t.Base<SelectOption>().Field("checkbox", &SelectOptionsToggleSource::checkbox);
}

BRASK_REGISTER_COMPONENT(SelectOptionsToggleSource);

}  // namespace Orvalis::UI::Widgets
