#pragma once
// Makes its toggles exclusive: at most one is on, and, unless allowSwitchOff, exactly one once the
// group has started (the first registered toggle is turned on silently when none is).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {

class Toggle;
template <class T>
class TypeBuilder;

class ToggleGroup final : public Component {
 public:
  bool AllowSwitchOff() const { return allowSwitchOff; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Turns every other toggle off, notifying them when `notify`.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every toggle off, notifying them; allowed even when switching off is not.
  void SetAllTogglesOff(bool notify = true);
  // Turns the first toggle on (silently) when switching off is not allowed and none is on; keeps
  // only the first one on when several are.
  void EnsureValidState();

 protected:
  void Start() override;

  friend void Reflect(TypeBuilder<ToggleGroup>& t);

 private:
  std::vector<Toggle*> Toggles() const;

  bool allowSwitchOff = false;
  std::vector<Ref<Toggle>> toggles;
};

}  // namespace Engine
