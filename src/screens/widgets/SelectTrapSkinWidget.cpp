/*
 * Flips a check box on each change request, without asking anyone else.
 */
#include "screens/widgets/SelectTrapSkinWidget.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::UI::Widgets {

void SelectTrapSkinWidget::OnChangeValue() {
  // The flip comes first, so that both the redraw and the listeners of OnUpdateValue see the new
  // state.
  isOn = !isOn;
  CustomUpdate();
  OnUpdateValue.Raise();
}

void SelectTrapSkinWidget::Reflect(Engine::TypeBuilder<SelectTrapSkinWidget>& t) { t.Base<CustomCheckboxWidget>(); }

BRASK_REGISTER_COMPONENT(SelectTrapSkinWidget);

}  // namespace Orvalis::UI::Widgets
