/*
 * Passes an option's selected or deselected look on to the feedback responses of a separately
 * authored object. The responses are looked up again on each call, so they need no registration
 * with the option, and several of them can react to the same change.
 */
#include "screens/widgets/SelectOption.h"

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "screens/widgets/feedback/BasicWidgetInteractResponse.h"

namespace Orvalis::UI::Widgets {

void SelectOption::Selected() {
  if (Engine::GameObject* object = responses.Get())
    for (BasicWidgetInteractResponse* response : object->GetComponents<BasicWidgetInteractResponse>()) response->Select();
}

void SelectOption::Deselected() {
  if (Engine::GameObject* object = responses.Get())
    for (BasicWidgetInteractResponse* response : object->GetComponents<BasicWidgetInteractResponse>())
      response->Deselect();
}

void SelectOption::Reflect(Engine::TypeBuilder<SelectOption>& t) {
  t.Field("optionValue", &SelectOption::optionValue).Field("responses", &SelectOption::responses);
}

BRASK_REGISTER_COMPONENT(SelectOption);

}  // namespace Orvalis::UI::Widgets
