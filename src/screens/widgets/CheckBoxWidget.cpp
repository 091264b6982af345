/*
 * Ties an engine toggle to a stored on/off value. Load writes the stored value into the toggle, a
 * change of the toggle calls UpdateValue, and GetBool reads the toggle itself, so there is no
 * second copy to keep in step.
 */
#include "screens/widgets/CheckBoxWidget.h"

#include "core/data/ILoadService.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Toggle.h"

namespace Orvalis::UI::Widgets {

void CheckBoxWidget::Start() {
  if (!toggle.Get()) toggle = GetComponent<Engine::Toggle>();
  if (Engine::Toggle* t = toggle.Get())
    toggleChanged = t->onValueChanged.AddListener([this](bool) { UpdateValue(); }).ToSubscription();
  // Runs last, so the toggle and its listener are ready for whatever the base start does.
  Widget::Start();
}

void CheckBoxWidget::Load() {
  Data::ILoadService* store = Store();
  // Without a store the toggle keeps its present state.
  if (!store) return;
  SetBool(store->LoadBoolProperty(propertyName));
}

void CheckBoxWidget::SetInteractable(bool value) {
  if (Engine::Toggle* t = toggle.Get()) t->SetInteractable(value);
}

bool CheckBoxWidget::GetBool() const {
  const Engine::Toggle* t = toggle.Get();
  return t && t->IsOn();
}

void CheckBoxWidget::SetBool(bool value) {
  if (Engine::Toggle* t = toggle.Get()) t->SetIsOn(value);
}

void CheckBoxWidget::Reflect(Engine::TypeBuilder<CheckBoxWidget>& t) {
  t.Base<Widget>().Field("toggle", &CheckBoxWidget::toggle);
}

BRASK_REGISTER_COMPONENT(CheckBoxWidget);

}  // namespace Orvalis::UI::Widgets
