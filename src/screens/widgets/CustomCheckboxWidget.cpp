/*
 * Keeps an on/off state in isOn and mirrors it in an image object. A click travels from the button
 * through CheckboxClicked to the event and leaves isOn alone; Load, SetEnable and SetDisable write
 * isOn and then call CustomUpdate.
 */
#include "screens/widgets/CustomCheckboxWidget.h"

#include <fmt/format.h>

#include "core/data/ILoadService.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"

namespace Orvalis::UI::Widgets {

void CustomCheckboxWidget::Start() {
  // Without a button the widget still loads and can be switched by its owner, so this only warns.
  if (Engine::Button* b = button.Get())
    clicked = b->onClick.AddListener([this] { CheckboxClicked(); }).ToSubscription();
  else
    Engine::Debug::LogWarning(fmt::format("{}: 'button' is not set; the check box cannot be clicked", Name()));
  Widget::Start();
}

void CustomCheckboxWidget::Load() {
  Data::ILoadService* store = Store();
  if (!store) return;
  isOn = store->LoadBoolProperty(propertyName);
  CustomUpdate();
}

void CustomCheckboxWidget::SetInteractable(bool value) {
  if (Engine::Button* b = button.Get()) b->SetInteractable(value);
}

void CustomCheckboxWidget::OnChangeValue() { OnUpdateValue.Raise(); }

// Reads isOn, so it has to run after the write. After SetBool, which skips it, the image follows
// only once this is called.
void CustomCheckboxWidget::CustomUpdate() {
  if (Engine::Image* image = enabledImage.Get()) image->gameObject().SetActive(isOn);
}

void CustomCheckboxWidget::CheckboxClicked() { OnClickCheckboxEvent.Raise(); }

void CustomCheckboxWidget::SetEnable() {
  isOn = true;
  CustomUpdate();
}

void CustomCheckboxWidget::SetDisable() {
  isOn = false;
  CustomUpdate();
}

void CustomCheckboxWidget::Reflect(Engine::TypeBuilder<CustomCheckboxWidget>& t) {
  t.Base<Widget>()
      .Field("button", &CustomCheckboxWidget::button)
      .Field("enabledImage", &CustomCheckboxWidget::enabledImage)
      .Field("isOn", &CustomCheckboxWidget::isOn);
}

BRASK_REGISTER_COMPONENT(CustomCheckboxWidget);

}  // namespace Orvalis::UI::Widgets
