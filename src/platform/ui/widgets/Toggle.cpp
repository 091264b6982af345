/*
 * All changes of isOn after loading go through Set, which settles the state with the group before
 * it updates the graphic and notifies. A toggle is registered with its group while enabled:
 * OnEnable joins it, OnDisable leaves it.
 */
#include "platform/ui/widgets/Toggle.h"

#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/widgets/ToggleGroup.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void Toggle::Set(bool value, bool notify) {
  if (isOn == value) return;
  isOn = value;
  ToggleGroup* g = group.Get();
  if (g && g->IsActiveAndEnabled() && IsActive()) {
    // isOn already holds the new value, so when the last lit toggle is turned off AnyTogglesOn
    // finds none and isOn returns to true. It must be true before NotifyToggleOn, or the others'
    // own Set(false) could be refused in turn.
    if (isOn || (!g->AnyTogglesOn() && !g->AllowSwitchOff())) {
      isOn = true;
      g->NotifyToggleOn(*this, notify);
    }
  }
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() const {
  if (Graphic* g = graphic.Get()) g->SetRendererAlpha(isOn ? 1.0f : 0.0f);
}

void Toggle::SetGraphic(Graphic* value) {
  graphic = value;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* value) {
  if (ToggleGroup* old = group.Get()) old->UnregisterToggle(*this);
  group = value;
  // An inactive toggle only stores the group; OnEnable registers it later.
  if (value && IsActive()) {
    value->RegisterToggle(*this);
    if (isOn) value->NotifyToggleOn(*this);
  }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.Button() != InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group.Get()) {
    g->RegisterToggle(*this);
    if (isOn && g->IsActiveAndEnabled()) g->NotifyToggleOn(*this);
  }
  ShowGraphic();
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group.Get()) g->UnregisterToggle(*this);
}

void Reflect(TypeBuilder<Toggle>& t) {
  t.Base<Selectable>().Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic).Field("group", &Toggle::group);
}

BRASK_REGISTER_COMPONENT(Toggle);

}  // namespace Engine
