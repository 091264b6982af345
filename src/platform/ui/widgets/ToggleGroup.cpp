/*
 * Tracks the registered toggles and keeps at most one on when a toggle reports itself or the group
 * starts. It changes them through their own setters, which call back into the group.
 */
#include "platform/ui/widgets/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/widgets/Toggle.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> alive;
  for (const auto& t : toggles)
    if (Toggle* toggle = t.Get()) alive.push_back(toggle);
  return alive;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // Registering twice is harmless, as both SetGroup and OnEnable may do it.
  for (const auto& t : toggles)
    if (t.Get() == &toggle) return;
  toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  // Also sweeps out references that have become empty.
  toggles.erase(std::remove_if(toggles.begin(), toggles.end(),
                               [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; }),
                toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Toggles() returns a copy, so listeners that register or unregister toggles do not disturb this
  // loop.
  for (Toggle* other : Toggles()) {
    if (other == &toggle) continue;
    if (notify) other->SetIsOn(false);
    else other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Toggles())
    if (t->IsOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* t : Toggles())
    if (t->IsOn()) on.push_back(t);
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff;
  // Otherwise the last toggle still on would refuse to go off.
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) {
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
  const std::vector<Toggle*> all = Toggles();
  if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) {
    all.front()->SetIsOnWithoutNotify(true);
  }
  // The earliest registered toggle that is on wins: with the second and third on, the third goes
  // off. No events are raised.
  const std::vector<Toggle*> on = ActiveToggles();
  for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
}

void ToggleGroup::Start() { EnsureValidState(); }

void Reflect(TypeBuilder<ToggleGroup>& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

BRASK_REGISTER_COMPONENT(ToggleGroup);

}  // namespace Engine
